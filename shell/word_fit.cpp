/*
 * Checks a word before it is shown and words the reason when it does not fit.
 */
#include "shell/word_fit.hpp"

#include <algorithm>

#include "shell/utf8.hpp"

namespace chitayka::word_fit {

std::optional<std::string> problemOf(const std::string& word, size_t maxLetters)
{
    // Must come first: all_of is true for an empty string, which would be called "blank".
    if (word.empty()) return "empty";
    if (std::all_of(word.begin(), word.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }))
        return "blank";
    size_t letters = utf8::length(word);
    if (letters > maxLetters)
        return std::to_string(letters) + " letters, more than the " + std::to_string(maxLetters) + " that fit";
    return std::nullopt;
}

}  // namespace chitayka::word_fit
