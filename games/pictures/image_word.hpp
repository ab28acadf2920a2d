#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/json_helper.hpp"

namespace chitayka {

// One picture and the word that names it, as the find-image list stores them.
struct ImageWord {
    // The picture is "ImagesLetter/" + imageName.
    std::string imageName;
    // Level 1 shows it as stored, level 2 upper-cased.
    std::string imageWord;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ImageWord, imageName, imageWord)

// The longest word that both levels show whole, even in the widest letters (Щ is
// about 1.01 of the font's size wide): level 1's word (860 px, fitted down to 80 px)
// and level 2's upper-cased buttons (460 px, fitted down to 40 px). The packaged
// words have up to nine letters.
inline constexpr size_t kMaxFindImageLetters = 10;

// Why a question cannot be made of `pair` (a word with no letters, or too many for the
// screen); nothing when one can. A picture that is missing still makes a question.
std::optional<Misfit> misfitOfPair(const ImageWord& pair);

}  // namespace chitayka
