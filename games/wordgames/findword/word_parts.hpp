#pragma once

#include <optional>
#include <string>

namespace chitayka {

// A word of the find-word game in two parts; "_" marks where the other part joins.
struct WordParts {
    std::string first;   // «ка_»
    std::string second;  // «_ша»
};

// "каша" → «ка_» + «_ша», "ферма" → «фер_» + «_ма», counted in letters; a word
// of any other length than 4 or 5 letters has no parts.
std::optional<WordParts> cutWord(const std::string& word);

}  // namespace chitayka
