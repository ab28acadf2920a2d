// The scenery that a backend plays on its own (see SceneryLayer), decided after each
// frame's list is built.
#include <algorithm>

#include "platform/engine.hpp"
#include "platform/scenery_layer.hpp"

namespace chitayka {

// Splits a finished frame between a backend that plays looping scenery itself and the list drawn
// as usual. When no layer can be built, that backend gets null and the caller its own list back.
// Otherwise the result is `scenery_.rest`, which a later hand-off overwrites.
const DisplayList& Engine::handOffScenery(const DisplayList& list)
{
    SceneryHandOff& s = scenery_;
    s.shown = false;
    if (!backend_.playsScenery()) return list;
    s.loops.clear();
    if (motion() == Motion::SceneryOnly && drawnSubtrees_.usable()) {
        tweens_.describeLoops(s.loops, time_);
        s.shown = buildSceneryLayer({s.loops, list, itemOwners_, drawnSubtrees_,
                                     Viewport::fit(backend_.screenSize(), list.canvasSize)}, s.layer, s.taken);
    }
    backend_.showScenery(s.shown ? &s.layer : nullptr);
    if (!s.shown) return list;
    s.endsAt = sceneryEndsAt(s.loops, time_);
    // The loop below walks `taken` with one cursor, so its indices must rise: {1, 3} of five items
    // leaves 0, 2 and 4.
    std::sort(s.taken.begin(), s.taken.end());
    s.rest.canvasSize = list.canvasSize;
    s.rest.background = list.background;
    s.rest.items.clear();
    std::size_t next = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (next < s.taken.size() && s.taken[next] == i) {
            ++next;
            continue;
        }
        s.rest.items.push_back(list.items[i]);
    }
    return s.rest;
}

}  // namespace chitayka
