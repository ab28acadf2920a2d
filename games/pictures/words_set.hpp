#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/json_helper.hpp"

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

// The longest word that a word button shows whole, even in the widest letters (Щ is
// about 1.01 of the font's size wide): its label is 492 px, fitted down to 40 px. The
// packaged words have up to eleven letters.
inline constexpr size_t kMaxOddWordLetters = 12;

// Why `set` cannot be shown on `wordButtons` buttons: a group of another size (fewer
// words leave buttons blank, more may leave the odd word off the screen), a word with
// no letters or too many, or one with the ":" that tags the odd word. Nothing when it can.
std::optional<Misfit> misfitOfSet(const WordsSet& set, size_t wordButtons);

}  // namespace chitayka
