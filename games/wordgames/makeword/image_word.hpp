#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/json_helper.hpp"

// The find-image game reads a record of the same name and shape from its own
// list; this one is the make-word game's.
namespace chitayka::makeword {

// One picture of the make-word game and the word it shows.
struct ImageWord {
    std::string imageName;  // the picture is "ImagesLetter/" + imageName
    std::string imageWord;  // one slot and one letter tile per letter
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ImageWord, imageName, imageWord)

// The longest word the screen can lay out: its row of slots holds seven (150 px each,
// 22 px apart, in 1200 px, all within the narrowest screen's 1280), and so does the
// row of letters. The packaged words have three to six letters.
inline constexpr size_t kMaxLetters = 7;

// Why no puzzle can be made of `record` (a word with no letters, or too many for the
// rows); nothing when one can. A picture that is missing still makes a puzzle.
std::optional<Misfit> misfitOf(const ImageWord& record);

}  // namespace chitayka::makeword
