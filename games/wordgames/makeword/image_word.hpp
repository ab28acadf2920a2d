#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The find-image game reads a record of the same name and shape from its own
// list; this one is the make-word game's.
namespace chitayka::makeword {

// One picture of the make-word game and the word it shows.
struct ImageWord {
    std::string imageName;  // the picture is "ImagesLetter/" + imageName
    std::string imageWord;  // one slot and one letter tile per letter
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ImageWord, imageName, imageWord)

}  // namespace chitayka::makeword
