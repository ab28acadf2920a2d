/*
 * Turns letters and syllables into resource names, then loads and speaks them through the sound
 * manager. The lookups share folders but differ in which letters they substitute, so a name from
 * one cannot stand in for another's. For syllables, vowelSoundName and syllableConsonant prepare
 * the arguments, and syllableParts relies on that: it does not replace ё itself and knows Й only
 * as "ии".
 */
#include "shell/letter_sounds.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "shell/constants.hpp"
#include "shell/sound_manager.hpp"
#include "shell/utf8.hpp"

namespace chitayka::letter_sounds {

namespace {

const std::string kLettersFolder = "Sounds/LetterSounds/alphabet/";
const std::string kVowelsSubfolder = "vowels/";
// Й's number among the consonants is 6, but the prefix is written out: these
// recordings live apart from the consonant–vowel ones.
const std::string kVowelYotPrefix = "Sounds/LetterSounds/alphabet/6/6_";
const std::string kConsonantVowelFolder = "Sounds/LetterSounds/ConsonantVowelRus/";

// Recordings are never named with ё or й: those two letters are written as their
// doubled neighbours.
const std::string kYoName = "ее";
const std::string kShortIName = "ии";

std::string withoutYo(std::string lower) { return lower == "ё" ? kYoName : lower; }
std::string withoutShortI(std::string lower) { return lower == "й" ? kShortIName : lower; }

void playNamed(SoundManager& soundManager, const std::string& name)
{
    soundManager.playLetterSound(soundManager.resources().sound(name));
}

}  // namespace

bool takesVowelFolder(std::string_view letter)
{
    return std::find(Constants::vowels.begin(), Constants::vowels.end(), letter) != Constants::vowels.end();
}

std::string singleLetterName(std::string_view letter)
{
    // The folder is chosen from the letter as given, before it is lowered, because the vowels
    // table holds capitals only.
    std::string folder = takesVowelFolder(letter) ? kLettersFolder + kVowelsSubfolder : kLettersFolder;
    return folder + withoutShortI(withoutYo(utf8::toLower(letter)));
}

void playSingleLetter(SoundManager& soundManager, std::string_view letter)
{
    if (takesVowelFolder(letter)) soundManager.engine().log("гласная");
    playNamed(soundManager, singleLetterName(letter));
}

std::string boardLetterName(std::string_view letter) { return kLettersFolder + utf8::toLower(letter); }

void playBoardLetter(SoundManager& soundManager, std::string_view letter)
{
    playNamed(soundManager, boardLetterName(letter));
}

std::string vowelSoundName(std::string_view vowel) { return withoutYo(utf8::toLower(vowel)); }

std::string syllableConsonant(std::string_view consonant)
{
    // Other letters keep their case here; syllableParts lowers them when it builds a name.
    return utf8::toLower(consonant) == "й" ? kShortIName : std::string(consonant);
}

std::vector<std::string> syllableParts(int mode, int consonantNumber, std::string_view vowelName,
                                       std::string_view consonant)
{
    // Consonant number 0 with "а" gives the single name ConsonantVowelRus/0_а; the consonant's own
    // text is not used in this mode.
    if (mode == kConsonantVowelMode)
        return {kConsonantVowelFolder + std::to_string(consonantNumber) + "_" + std::string(vowelName)};
    if (mode != kVowelConsonantMode) return {};
    // This must come before the general case: "ии" with "а" gives the one recording 6/6_а, while
    // "Б" with "а" goes on to give two names, alphabet/а and alphabet/б.
    if (consonant == kShortIName) return {kVowelYotPrefix + std::string(vowelName)};
    return {kLettersFolder + std::string(vowelName), kLettersFolder + utf8::toLower(consonant)};
}

void playSyllable(SoundManager& soundManager, int mode, int consonantNumber, std::string_view vowelName,
                  std::string_view consonant)
{
    std::vector<std::string> parts = syllableParts(mode, consonantNumber, vowelName, consonant);
    // One part is played as loaded, with no joining; an unknown mode yields no parts and falls
    // through to play nothing.
    if (parts.size() == 1) return playNamed(soundManager, parts.front());

    std::vector<SoundClip> clips;
    for (const std::string& part : parts) clips.push_back(soundManager.resources().sound(part));
    // Joined anew each time, even for a syllable heard a moment ago: nothing is cached.
    if (!clips.empty()) soundManager.playLetterSound(Constants::Combine(clips));
}

}  // namespace chitayka::letter_sounds
