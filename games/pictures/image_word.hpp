#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace chitayka {

// One picture and the word that names it, as the find-image list stores them.
struct ImageWord {
    // The picture is "ImagesLetter/" + imageName.
    std::string imageName;
    // Level 1 shows it as stored, level 2 upper-cased.
    std::string imageWord;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ImageWord, imageName, imageWord)

}  // namespace chitayka
