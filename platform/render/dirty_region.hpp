#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/pixel_rect.hpp"

namespace chitayka {

// What of the screen must be drawn again: nothing, a few rectangles, or all of it.
struct DirtyRegion {
    bool whole = false;
    std::vector<PixelRect> rects;  // when not whole: inside the screen, each to be drawn whole

    static DirtyRegion all() { return {true, {}}; }
    bool isEmpty() const { return !whole && rects.empty(); }
    friend bool operator==(const DirtyRegion&, const DirtyRegion&) = default;
};

// Gathers the rectangles that changed into a dirty region of a few rectangles. Two
// that cost no more drawn as one are merged at once; past the limit, the two whose
// merge adds the fewest pixels. When the rectangles cover most of the screen, the
// whole screen is cheaper: one pass, and one present without seams.
class DirtyRegionBuilder {
public:
    // The sun's twelve turning rays make a ring that eight rectangles follow closely; four
    // would draw a quarter more of the sky between them, and each pixel drawn costs.
    static constexpr std::size_t kMostRects = 8;
    static constexpr double kWholeScreenShare = 0.5;

    explicit DirtyRegionBuilder(PixelRect screen) : screen_(screen) {}

    // Clipped to the screen; an empty rectangle adds nothing.
    void add(const PixelRect& rect);
    void addWholeScreen() { whole_ = true; }
    DirtyRegion build() const;

private:
    void mergeWhereFree(std::size_t added);
    void mergeCheapestPair();

    PixelRect screen_;
    bool whole_ = false;
    std::vector<PixelRect> rects_;
};

}  // namespace chitayka
