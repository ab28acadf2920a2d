#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/backend.hpp"
#include "platform/kit/dirty_region.hpp"
#include "platform/kit/item_geometry.hpp"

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
    // An item shown in the form it was drawn in, and the form the last list gave it.
    struct Lagging {
        std::size_t index;
        DrawItem latest;
    };

    DirtyRegion takeWhole(const DisplayList& next, const ItemBounds& boundsOf);
    void pairWith(const std::vector<DrawItem>& next, float tolerance);
    bool knowsWhatChanged(const DisplayList& next, float tolerance) const;
    void pairRedrawn(const DisplayList& next, float tolerance);
    bool pairedInPlace() const;
    void takeInPlace(const std::vector<DrawItem>& next, const ItemBounds& boundsOf, DirtyRegionBuilder& region);
    void takeShifted(const std::vector<DrawItem>& next, const ItemBounds& boundsOf, DirtyRegionBuilder& region);
    Likeness likenessAt(std::size_t index, const std::vector<DrawItem>& next, std::size_t at, float tolerance);
    void keepLagging(const std::vector<DrawItem>& next, float tolerance);
    void forgetLagging(std::size_t items);

    bool valid_ = false;
    DisplayList shown_;
    std::vector<PixelRect> bounds_;
    Viewport viewport_;
    PixelRect screen_;
    std::vector<Lagging> lagging_;  // by index, while some item of the last list lags behind it
    std::vector<int> lagAt_;        // for each shown item, where in lagging_ it is, or -1
    float lagTolerance_ = 0;        // the tolerance they lag within
    std::uint64_t lastNumber_ = 0;  // of the list last taken (see DisplayList::number)
    float lastTolerance_ = 0;       // the tolerance it was taken with
    // For each item of the list being taken: the shown item it pairs with (or -1), how alike
    // the two are, the lagging item it is still as (or -1), and whether it lags.
    std::vector<int> pair_;
    std::vector<Likeness> likeness_;
    std::vector<int> reused_;
    std::vector<char> lags_;
    DirtyRegionBuilder region_;          // scratch, kept for the room it has
    std::vector<PixelRect> gone_;        // scratch: where the items replaced in place were
    std::vector<Lagging> stillLagging_;  // scratch, swapped with lagging_
};

}  // namespace chitayka
