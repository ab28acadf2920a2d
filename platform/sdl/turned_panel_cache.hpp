#pragma once

#include <cstddef>
#include <vector>

#include "platform/sdl/panel_raster.hpp"
#include "platform/sdl/rounded_rect.hpp"

namespace chitayka {

// The rows of turned panels (TurnedPanelRows) by shape, worked out on first use. A turning
// panel takes a new shape nearly every frame, but within a frame one shape is often drawn
// more than once: the sun's twelve rays come in pairs half a turn apart, and a ray that
// reaches into two dirty rectangles is drawn in each. So only the shapes of the last few
// frames are kept, the least recently used going first.
class TurnedPanelCache {
public:
    // Five frames of the sun's rays.
    static constexpr std::size_t kMostShapes = 32;

    // Valid until the next call.
    const TurnedPanelRows& get(const PanelShape& shape, double now);
    // Lets go of the rows that no frame has drawn for a while.
    void dropUnusedSince(double cutoff);

    std::size_t shapesHeld() const { return entries_.size(); }

private:
    struct Entry {
        PanelShape shape;
        TurnedPanelRows rows;
        double lastUsed = 0;
    };

    // Few enough to be looked through one by one, which costs less than a tree's nodes
    // scattered in memory that has gone cold since the last frame.
    std::vector<Entry> entries_;
};

}  // namespace chitayka
