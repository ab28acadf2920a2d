#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/kit/pixel_rect.hpp"

namespace chitayka {

// What of the screen must be drawn again: nothing, a few rectangles, or all of it.
struct DirtyRegion {
    bool whole = false;
    std::vector<PixelRect> rects;  // when not whole: inside the screen, each to be drawn whole

    static DirtyRegion all() { return {true, {}}; }
    bool isEmpty() const { return !whole && rects.empty(); }
    friend bool operator==(const DirtyRegion&, const DirtyRegion&) = default;
};

// Gathers the rectangles that changed into a dirty region of a few rectangles. Two whose
// merge adds fewer pixels than a rectangle of its own costs are merged at once; past the
// limit, the two whose merge adds the fewest. When the rectangles cover most of the
// screen, the whole screen is cheaper: one pass, and one present without seams.
class DirtyRegionBuilder {
public:
    // A rectangle costs about what drawing this many more pixels would: a walk over the items
    // that reach into it, the calls that draw them there, and a copy of its own to the window.
    static constexpr std::int64_t kPixelsPerRect = 512;
    // Enough for the sun's twelve turning rays, a rectangle each: merged into fewer, they
    // draw much of the sky between them.
    static constexpr std::size_t kMostRects = 16;
    static constexpr double kWholeScreenShare = 0.5;

    explicit DirtyRegionBuilder(PixelRect screen = {}) { reset(screen); }

    // Starts anew, keeping the room it has: a frame's region is gathered without allocating.
    void reset(PixelRect screen);

    // Clipped to the screen; an empty rectangle adds nothing.
    void add(const PixelRect& rect);
    void addWholeScreen() { whole_ = true; }
    DirtyRegion build() const;

private:
    void mergeWhereCheap(std::size_t added);
    void mergeCheapestPair();

    PixelRect screen_;
    bool whole_ = false;
    std::vector<PixelRect> rects_;
};

}  // namespace chitayka
