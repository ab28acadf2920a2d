#include "platform/headless/plain_text_measure.hpp"

#include <cmath>

namespace chitayka {

int PlainTextMeasure::lineWidth(std::string_view line, int pixelSize)
{
    // Letters, not bytes: a Cyrillic letter is two bytes of UTF-8, and only its first
    // byte is not a continuation byte (10xxxxxx).
    int letters = 0;
    for (char c : line)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++letters;
    return letters * pixelSize / 2;
}

int PlainTextMeasure::lineHeight(int pixelSize) { return static_cast<int>(std::ceil(pixelSize * 1.6)); }

}  // namespace chitayka
