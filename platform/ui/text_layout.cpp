/*
 * Breaks text into lines by measured width and searches for the largest size that fits. Wrapping
 * splits the text at line breaks, then each paragraph at spaces, and fills lines greedily, word by
 * word. How wide a line is and what counts as fitting are left to the caller's functions.
 */
#include "platform/ui/text_layout.hpp"

namespace chitayka {

namespace {

// Yields one part more than there are separators, so "a\n" gives "a" and an empty part. The parts
// point into the caller's text.
std::vector<std::string_view> splitOn(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view withoutCarriageReturn(std::string_view line)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void wrapParagraph(std::string_view paragraph, int maxWidth, const MeasureLine& measure,
                   std::vector<std::string>& lines)
{
    std::string line;
    for (std::string_view word : splitOn(paragraph, ' ')) {
        if (word.empty()) continue;  // runs of spaces collapse
        if (line.empty()) {
            // A line's first word is taken unmeasured, which is how a word that is too wide gets a
            // line of its own.
            line = word;
            continue;
        }
        std::string longer = line + ' ' + std::string(word);
        if (measure(longer) <= maxWidth) {
            line = std::move(longer);
        } else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    lines.push_back(std::move(line));  // an empty paragraph is an empty line
}

}  // namespace

std::vector<std::string> wrapWords(std::string_view text, int maxWidth, const MeasureLine& measure)
{
    std::vector<std::string> lines;
    for (std::string_view paragraph : splitOn(text, '\n'))
        wrapParagraph(withoutCarriageReturn(paragraph), maxWidth, measure, lines);
    return lines;
}

// A binary search: for 10 to 20 with 14 the largest that fits, it tries 15, 12, 13 and 14.
int largestFittingSize(int minSize, int maxSize, const std::function<bool(int size)>& fits)
{
    int best = minSize;
    int low = minSize;
    int high = maxSize;
    while (low <= high) {
        int middle = low + (high - low) / 2;
        if (fits(middle)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

}  // namespace chitayka
