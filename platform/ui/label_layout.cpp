/*
 * Turns a label request into wrapped lines with their measurements, and remembers the results. A
 * layout settles its pixel size first, then wraps and measures at that size, so lines, width and
 * height agree. The cache looks a request up by the values that shape its layout and does the work
 * only on a miss. Every lookup stamps its entry with the caller's time, so the cutoff given for
 * dropping entries must come from the same clock.
 */
#include "platform/ui/label_layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/text_layout.hpp"

namespace chitayka {

namespace {

// Never below one pixel: 40 at scale 0.5 gives 20, while 0.4 at 0.5 rounds to 0 and is raised to
// 1.
int pixelsOf(float referenceSize, float scale)
{
    return std::max(1, static_cast<int>(std::lround(referenceSize * scale)));
}

std::vector<std::string> wrapAt(const std::string& text, int width, int pixelSize, TextMeasure& measure)
{
    return wrapWords(text, width, [&](std::string_view line) { return measure.lineWidth(line, pixelSize); });
}

int blockHeight(std::size_t lineCount, int pixelSize, TextMeasure& measure)
{
    // The count is unsigned, so subtracting one from zero below would wrap round.
    if (lineCount == 0) return 0;
    // Three lines with a skip of 24 and a height of 20 make 2 * 24 + 20 = 68.
    return static_cast<int>(lineCount - 1) * measure.lineSkip(pixelSize) + measure.lineHeight(pixelSize);
}

int widestLine(const std::vector<std::string>& lines, int pixelSize, TextMeasure& measure)
{
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, measure.lineWidth(line, pixelSize));
    return widest;
}

int fittingPixelSize(const LabelRequest& request, TextMeasure& measure)
{
    int minSize = static_cast<int>(std::lround(request.minSize));
    // A maximum below the minimum is raised to it, which leaves one size to try.
    int maxSize = std::max(minSize, static_cast<int>(std::lround(request.maxSize)));
    int size = largestFittingSize(minSize, maxSize, [&](int candidate) {
        int pixels = pixelsOf(static_cast<float>(candidate), request.scale);
        std::vector<std::string> lines = wrapAt(request.text, request.boxWidth, pixels, measure);
        // The width needs its own check, because wrapping leaves a word wider than the box whole
        // on its line.
        return blockHeight(lines.size(), pixels, measure) <= request.boxHeight &&
               widestLine(lines, pixels, measure) <= request.boxWidth;
    });
    return pixelsOf(static_cast<float>(size), request.scale);
}

}  // namespace

LabelLines layOutLabel(const LabelRequest& request, TextMeasure& measure)
{
    LabelLines out;
    out.pixelSize = request.bestFit ? fittingPixelSize(request, measure) : pixelsOf(request.fontSize, request.scale);
    out.lines = wrapAt(request.text, request.boxWidth, out.pixelSize, measure);
    out.width = widestLine(out.lines, out.pixelSize, measure);
    out.height = blockHeight(out.lines.size(), out.pixelSize, measure);
    return out;
}

LabelLayouts::KeyView LabelLayouts::keyOf(const LabelRequest& request)
{
    // A fixed size is known in pixels; a best fit depends on the range, the box height and the scale.
    if (!request.bestFit)
        return {request.text,
                {static_cast<int>(request.hAlign), false, request.boxWidth, 0, pixelsOf(request.fontSize, request.scale), 0, 0}};
    // The scale is compared in thousandths, so 1.2504 and 1.25 share one layout.
    return {request.text,
            {static_cast<int>(request.hAlign), true, request.boxWidth, request.boxHeight,
             static_cast<int>(std::lround(request.minSize)), static_cast<int>(std::lround(request.maxSize)),
             static_cast<int>(std::lround(request.scale * 1000))}};
}

const LabelLines& LabelLayouts::get(const LabelRequest& request, double now)
{
    KeyView key = keyOf(request);
    auto found = cache_.find(key);
    // Only a miss copies the text into a key that owns it.
    if (found == cache_.end())
        found = cache_.emplace(Key{std::string(key.text), key.numbers}, Entry{layOutLabel(request, measure_), now}).first;
    found->second.lastUsed = now;
    // The reference survives later insertions into the map, but not the dropping of this entry.
    return found->second.lines;
}

void LabelLayouts::dropUnusedSince(double cutoff)
{
    std::erase_if(cache_, [cutoff](const auto& entry) { return entry.second.lastUsed < cutoff; });
}

}  // namespace chitayka
