/*
 * Cuts a word by letters rather than bytes, since a Cyrillic letter takes two bytes in UTF-8.
 */
#include "games/wordgames/findword/word_parts.hpp"

#include "shell/utf8.hpp"

namespace chitayka {

namespace {

constexpr char kOpenSide = '_';

}  // namespace

std::optional<WordParts> cutWord(const std::string& word)
{
    size_t length = utf8::length(word);
    if (length != 4 && length != 5) return std::nullopt;
    // Four letters split 2 + 2, five split 3 + 2.
    size_t firstLength = length - 2;  // the second part is always two letters
    WordParts parts{utf8::substring(word, 0, firstLength), std::string(1, kOpenSide)};
    parts.first.push_back(kOpenSide);
    parts.second.append(utf8::substring(word, firstLength));
    return parts;
}

}  // namespace chitayka
