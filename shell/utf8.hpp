#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Words are cut and compared by letters, not bytes: "ё" is one letter of two bytes.
// A byte that starts no valid UTF-8 sequence counts as a letter of its own, so
// broken text is cut somewhere rather than not at all.
namespace chitayka::utf8 {

inline constexpr size_t npos = static_cast<size_t>(-1);

// Number of letters (code points).
size_t length(std::string_view text);

// `count` letters from letter `start` on; shorter at the end of the text, empty past it.
std::string substring(std::string_view text, size_t start, size_t count = npos);

// The letter at `index`, or "" past the end.
std::string letterAt(std::string_view text, size_t index);

// Every letter, in order.
std::vector<std::string> letters(std::string_view text);

// Case of Russian letters (Ё and ё included, and the rest of the basic Cyrillic
// block) and of ASCII; every other letter stays as it is. No locale is consulted.
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);

}  // namespace chitayka::utf8
