#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/backend.hpp"
#include "platform/render/dirty_region.hpp"

namespace chitayka {

// Where an item's pixels may land on the screen, rounded outwards (see boxBoundsOf).
using ItemBounds = std::function<PixelRect(const DrawItem&)>;

// What the screen shows, item by item, and what a new display list changes of it.
//
// The items of the two lists are paired in order (the longest run of pairs that look
// the same), so that an item that appears or goes shifts nothing after it. Every item
// left without a pair has changed, appeared or gone, and the screen is dirty wherever
// it was or is: outside those places, every pixel is covered by the same items in the
// same order as before and would come out the same. An item that changed by less
// than the tolerance keeps the form it was drawn in, so that it is drawn that way
// wherever its neighbours are drawn again, and small steps add up until they show.
class ShownFrame {
public:
    // Changes that move nothing on the screen by more than this need no drawing.
    static constexpr float kUnseenPixels = 0.5f;

    // Takes `next` as what the screen shows from now on, and gives what must be drawn for
    // it. `boundsOf` is asked for the items that changed or appeared only.
    DirtyRegion update(const DisplayList& next, const Viewport& viewport, PixelRect screen, const ItemBounds& boundsOf,
                       float tolerance = 0);
    // The whole screen must be drawn on the next update (it was resized, uncovered, or lost).
    void forget() { valid_ = false; }
    // Draws the items kept within the tolerance as they are in the last list given: what a
    // screen that comes to rest shows. Nothing when none was kept.
    DirtyRegion settle(const ItemBounds& boundsOf);

    // What the screen shows now, back to front, with where each item lies.
    const DisplayList& list() const { return shown_; }
    const std::vector<PixelRect>& bounds() const { return bounds_; }
    const Viewport& viewport() const { return viewport_; }
    const PixelRect& screen() const { return screen_; }

private:
    DirtyRegion takeWhole(const DisplayList& next, const ItemBounds& boundsOf);
    std::vector<int> pairsOf(const std::vector<DrawItem>& next, float tolerance) const;

    bool valid_ = false;
    DisplayList shown_;
    std::vector<PixelRect> bounds_;
    Viewport viewport_;
    PixelRect screen_;
    std::optional<DisplayList> latest_;  // the last list given, while some item lags behind it
};

}  // namespace chitayka
