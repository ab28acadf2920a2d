#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chitayka::syllables {

// A consonant's index in Constants::consonants (Б 0, Й 6, Щ 20), -1 for anything else.
int consonantIndex(std::string_view letter);

// The vowels that the player offers with `consonant` (matched in lower case) in
// `mode`, in the vowels table's order: all ten, except for a few consonants that
// leave some out (ЖЫ, ЦЁ, ЙИ … are never shown; nor ЕБ and ЁБ in vowel–consonant mode).
std::vector<std::string> vowelsFor(int mode, std::string_view consonant);

// The picture set of the consonant at `index`: the sets are numbered 1 to 20
// through the consonants without Й, which has none. Anything that is no
// consonant (index -1) gets set 0, which holds no pictures.
std::optional<int> pictureSet(int index);
// "ImagesLetter/" + set + "_" + slot.
std::string pictureName(int set, int slot);

}  // namespace chitayka::syllables
