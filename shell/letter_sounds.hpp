#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace chitayka {

class SoundManager;

// How a spoken letter or syllable finds its recording. Three games speak letters,
// and each kind of caller has a lookup of its own whose small differences are
// meant: the board writes Й as "й", a typed Й is "ии", and the vowel–Й syllables
// have recordings of their own. The names are resource paths without extension.
namespace letter_sounds {

// --- the single-letter lookup: a letter the child types or drags ---

// True for a letter exactly as the vowels table holds it (upper case): such a
// letter is spoken from the vowels folder, a lower-case vowel from the plain one.
bool takesVowelFolder(std::string_view letter);
// "Б" and "б" → alphabet/б; "А" → alphabet/vowels/а; "ё" → alphabet/ее; "Й" → alphabet/ии.
std::string singleLetterName(std::string_view letter);
// Speaks it; an upper-case vowel also writes "гласная" to the developer log.
void playSingleLetter(SoundManager& soundManager, std::string_view letter);

// --- the board-letter lookup: a consonant pressed on the syllables board ---

// The lower-case letter with no substitution: Й → alphabet/й.
std::string boardLetterName(std::string_view letter);
void playBoardLetter(SoundManager& soundManager, std::string_view letter);

// --- the syllable lookup: a syllable of the syllable player ---

inline constexpr int kVowelConsonantMode = 1;  // АБ: the vowel's sound, then the consonant's
inline constexpr int kConsonantVowelMode = 2;  // БА: one recording per syllable

// What the player passes for the vowel: lower case, with "ё" as "ее".
std::string vowelSoundName(std::string_view vowel);
// What the player passes for the consonant: as shown, or "ии" for Й, which picks
// the recorded vowel–Й syllables in vowel–consonant mode.
std::string syllableConsonant(std::string_view consonant);

// The recordings that make one syllable, in the order they are heard: one name,
// or two (vowel, consonant) that are joined into one clip; none for a mode that
// is neither of the two. `consonantNumber` is the index in Constants::consonants.
std::vector<std::string> syllableParts(int mode, int consonantNumber, std::string_view vowelName,
                                       std::string_view consonant);
// Loads the parts, joins two of them with Constants::Combine (skipping one that is
// missing) and speaks the result.
void playSyllable(SoundManager& soundManager, int mode, int consonantNumber, std::string_view vowelName,
                  std::string_view consonant);

}  // namespace letter_sounds
}  // namespace chitayka
