#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace chitayka {

// Width of one line of text in pixels, at the font size being tried.
using MeasureLine = std::function<int(std::string_view line)>;

// Breaks text into lines no wider than maxWidth, between words. A line break in
// the text always starts a new line; a word wider than maxWidth stands alone on
// its line rather than being cut.
std::vector<std::string> wrapWords(std::string_view text, int maxWidth, const MeasureLine& measure);

// The largest size in [minSize, maxSize] for which fits(size) holds, assuming that
// whatever fits at one size fits at every smaller one; minSize when nothing fits.
int largestFittingSize(int minSize, int maxSize, const std::function<bool(int size)>& fits);

}  // namespace chitayka
