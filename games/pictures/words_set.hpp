#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace chitayka {

// One set of the odd-word-out game: four groups of words, each of one kind, the
// four kinds different. A showing takes one group less one of its words, plus one
// word of another group: the odd word.
struct WordsSet {
    std::vector<std::string> word1;
    std::vector<std::string> word2;
    std::vector<std::string> word3;
    std::vector<std::string> word4;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WordsSet, word1, word2, word3, word4)

}  // namespace chitayka
