#pragma once
// What of a frame a backend that plays scenery on its own is handed (see SceneryLayer):
// the one subtree that only looping scenery tweens move, with the still items that lie
// over it, while nothing drawn later reaches into where it turns and pulses.

#include <cstddef>
#include <vector>

#include "platform/backend.hpp"
#include "platform/drawn_subtrees.hpp"
#include "platform/motion/tween.hpp"
#include "platform/scenery_layer.hpp"

namespace chitayka {

// What a frame left to decide it from.
struct SceneryFrame {
    const std::vector<LoopMotion>& loops;     // every running tween: all of them scenery
    const DisplayList& list;                  // the frame's whole list
    const std::vector<const Node*>& owners;   // the node of each item, compared and never followed
    DrawnSubtrees& drawn;                     // where the list has the tweened subtrees
    Viewport viewport;
};

// Fills `layer` and `taken` (the indexes of the list's items it shows, ascending) and
// tells whether the frame can hand scenery over; false: everything stays in the list.
bool buildSceneryLayer(const SceneryFrame& frame, SceneryLayer& layer, std::vector<std::size_t>& taken);

// When the first of the loops ends, on the engine's clock at `now`; negative when none does.
double sceneryEndsAt(const std::vector<LoopMotion>& loops, double now);

// The engine's side of it, from frame to frame.
struct SceneryHandOff {
    bool shown = false;   // the backend plays the layer: its tweens need no frame
    double endsAt = -1;   // shown: when a frame must come for the loops' end
    SceneryLayer layer;
    DisplayList rest;     // the frame's list without the layer's items
    std::vector<LoopMotion> loops;    // scratch
    std::vector<std::size_t> taken;   // scratch
};

}  // namespace chitayka
