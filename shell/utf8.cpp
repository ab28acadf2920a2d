#include "shell/utf8.hpp"

#include <cstdint>

namespace chitayka::utf8 {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the letter that starts at `at`; 1 for a byte that starts no valid sequence.
size_t letterSize(std::string_view text, size_t at)
{
    auto lead = static_cast<unsigned char>(text[at]);
    size_t size = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (at + size > text.size()) return 1;
    for (size_t i = 1; i < size; ++i)
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
    return size;
}

// Byte offset of letter `index`, or the text's size when there are fewer letters.
size_t offsetOfLetter(std::string_view text, size_t index)
{
    size_t at = 0;
    for (size_t i = 0; i < index && at < text.size(); ++i) at += letterSize(text, at);
    return at;
}

// The basic Cyrillic block: Ѐ..Џ (Ё among them) pair with ѐ..џ, А..Я with а..я.
char32_t lowerOf(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    return c;
}

char32_t upperOf(char32_t c)
{
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    return c;
}

// Only two-byte letters and ASCII change case here, so a letter keeps its size.
template <class Map>
std::string mapCase(std::string_view text, Map map)
{
    std::string out(text);
    for (size_t at = 0; at < out.size();) {
        size_t size = letterSize(out, at);
        auto b0 = static_cast<unsigned char>(out[at]);
        if (size == 1 && b0 < 0x80) {
            out[at] = static_cast<char>(map(b0));
        } else if (size == 2) {
            auto b1 = static_cast<unsigned char>(out[at + 1]);
            char32_t mapped = map(static_cast<char32_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F)));
            out[at] = static_cast<char>(0xC0 | (mapped >> 6));
            out[at + 1] = static_cast<char>(0x80 | (mapped & 0x3F));
        }
        at += size;
    }
    return out;
}

}  // namespace

size_t length(std::string_view text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += letterSize(text, at)) ++count;
    return count;
}

std::string substring(std::string_view text, size_t start, size_t count)
{
    size_t from = offsetOfLetter(text, start);
    std::string_view rest = text.substr(from);
    size_t to = count == npos ? rest.size() : offsetOfLetter(rest, count);
    return std::string(rest.substr(0, to));
}

std::string letterAt(std::string_view text, size_t index) { return substring(text, index, 1); }

std::vector<std::string> letters(std::string_view text)
{
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        size_t size = letterSize(text, at);
        out.emplace_back(text.substr(at, size));
        at += size;
    }
    return out;
}

std::string toLower(std::string_view text) { return mapCase(text, lowerOf); }
std::string toUpper(std::string_view text) { return mapCase(text, upperOf); }

}  // namespace chitayka::utf8
