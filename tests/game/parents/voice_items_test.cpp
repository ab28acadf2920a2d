// Every name under which the games ask for a letter or a syllable (the board, the
// syllable player in both modes, the keyboard and the tiles, typed in either case)
// is one that the «Мой голос» panel records, so a parent's recording is heard
// wherever the game says that letter.
#include "parents/voice/voice_items.hpp"

#include <gtest/gtest.h>

#include <set>

#include "shell/constants.hpp"
#include "shell/letter_sounds.hpp"
#include "shell/utf8.hpp"

namespace chitayka {
namespace {

std::set<std::string> recordable()
{
    std::set<std::string> names;
    for (const auto* letters : {&Constants::consonants, &Constants::vowels})
        for (const std::string& letter : *letters)
            for (const VoiceItem& item : voiceItemsOf(letter)) names.insert(item.names.begin(), item.names.end());
    return names;
}

TEST(VoiceItems, EveryNameTheGamesSayALetterOrSyllableByCanBeRecorded)
{
    const std::set<std::string> names = recordable();
    auto expectRecordable = [&names](const std::string& name, const std::string& where) {
        EXPECT_TRUE(names.count(name)) << name << " (" << where << ") has no recording on the panel";
    };
    for (const auto* letters : {&Constants::consonants, &Constants::vowels})
        for (const std::string& letter : *letters)
            for (const std::string& typed : {letter, utf8::toLower(letter)})
                expectRecordable(letter_sounds::singleLetterName(typed), "the keyboard and the tiles: " + typed);
    for (size_t number = 0; number < Constants::consonants.size(); ++number) {
        const std::string& consonant = Constants::consonants[number];
        expectRecordable(letter_sounds::boardLetterName(consonant), "the board: " + consonant);
        for (const std::string& vowel : Constants::vowels)
            for (int mode : {letter_sounds::kConsonantVowelMode, letter_sounds::kVowelConsonantMode})
                for (const std::string& part :
                     letter_sounds::syllableParts(mode, static_cast<int>(number), letter_sounds::vowelSoundName(vowel),
                                                  letter_sounds::syllableConsonant(consonant)))
                    expectRecordable(part, "the syllable player: " + consonant + vowel + " in mode " + std::to_string(mode));
    }
}

TEST(VoiceItems, TheBoardHoldsTheConsonantsThenTheVowels)
{
    EXPECT_EQ(Constants::consonants.size(), 21u);
    EXPECT_EQ(Constants::vowels.size(), 10u);
    EXPECT_EQ(voiceItemsOf("Б").size(), 11u) << "its own sound and its ten open syllables";
    EXPECT_EQ(voiceItemsOf("Й").size(), 21u) << "and Й's ten closed ones";
    EXPECT_EQ(voiceItemsOf("А").size(), 2u) << "a vowel's own sound and its slow vowel";
    EXPECT_TRUE(voiceItemsOf("Ъ").empty());
}

}  // namespace
}  // namespace chitayka
