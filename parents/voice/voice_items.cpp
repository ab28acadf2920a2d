/*
 * Works out which recordings belong to a letter and under which names each is stored. voiceItemsOf
 * sends a vowel to vowelItems and a consonant, with its index in the table, to consonantItems; the
 * names themselves come from letter_sounds. The letter's own sound is the first item in both
 * lists.
 */
#include "parents/voice/voice_items.hpp"

#include <algorithm>

#include "shell/constants.hpp"
#include "shell/letter_sounds.hpp"
#include "shell/utf8.hpp"

namespace chitayka {

namespace {

const std::string kShortI = "Й";
const std::string kSlowMark = "…";

// Gives the index in Constants::consonants, or -1; the letter must be spelt just as in the table.
int consonantNumber(std::string_view letter)
{
    auto it = std::find(Constants::consonants.begin(), Constants::consonants.end(), letter);
    return it == Constants::consonants.end() ? -1 : static_cast<int>(it - Constants::consonants.begin());
}

std::vector<VoiceItem> consonantItems(const std::string& consonant, int number)
{
    // The board says Й as "й" and a typed Й is "ии": one recording serves both.
    VoiceItem own{consonant, {letter_sounds::boardLetterName(consonant)}};
    if (std::string typed = letter_sounds::singleLetterName(consonant); typed != own.names.front())
        own.names.push_back(typed);
    std::vector<VoiceItem> items{own};
    const std::string heard = letter_sounds::syllableConsonant(consonant);
    for (const std::string& vowel : Constants::vowels) {
        std::string vowelName = letter_sounds::vowelSoundName(vowel);
        items.push_back({consonant + vowel,
                         letter_sounds::syllableParts(letter_sounds::kConsonantVowelMode, number, vowelName, heard)});
    }
    // With ten vowels a consonant has 1 + 10 = 11 items, and Й has 1 + 10 + 10 = 21.
    if (consonant == kShortI)
        for (const std::string& vowel : Constants::vowels) {
            std::string vowelName = letter_sounds::vowelSoundName(vowel);
            items.push_back({vowel + consonant,
                             letter_sounds::syllableParts(letter_sounds::kVowelConsonantMode, number, vowelName, heard)});
        }
    return items;
}

std::vector<VoiceItem> vowelItems(const std::string& vowel)
{
    // The case of the letter picks the sound: the lower-case name is the vowel's own sound, the
    // name as given the slow one.
    return {
        {vowel, {letter_sounds::singleLetterName(utf8::toLower(vowel))}},
        {vowel + kSlowMark, {letter_sounds::singleLetterName(vowel)}},
    };
}

}  // namespace

bool isVowelLetter(std::string_view letter) { return letter_sounds::takesVowelFolder(letter); }

std::vector<VoiceItem> voiceItemsOf(std::string_view letter)
{
    std::string shown(letter);
    if (isVowelLetter(shown)) return vowelItems(shown);
    int number = consonantNumber(shown);
    // A letter found in neither table gives an empty list.
    return number < 0 ? std::vector<VoiceItem>{} : consonantItems(shown, number);
}

}  // namespace chitayka
