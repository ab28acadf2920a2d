/*
 * Looks a shape up by equality and stamps it with the caller's time on each use; that stamp
 * decides which entry is overwritten when the cache is full and which are dropped.
 */
#include "platform/sdl/turned_panel_cache.hpp"

#include <algorithm>

namespace chitayka {

const TurnedPanelRows& TurnedPanelCache::get(const PanelShape& shape, double now)
{
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.shape == shape; });
    if (found == entries_.end()) {
        // With no entries this is end(), which the size test below keeps from being dereferenced.
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        // What this frame draws stays, past the limit if need be: the painter may still be drawing it.
        if (entries_.size() >= kMostShapes && oldest->lastUsed < now) {
            oldest->shape = shape;
            oldest->rows.rebuild(shape);
        } else {
            // Growth may move the entries, so the iterator is taken anew from insert.
            oldest = entries_.insert(entries_.end(), Entry{shape, TurnedPanelRows(shape), now});
        }
        found = oldest;
    }
    found->lastUsed = now;
    return found->rows;
}

void TurnedPanelCache::dropUnusedSince(double cutoff)
{
    std::erase_if(entries_, [cutoff](const Entry& entry) { return entry.lastUsed < cutoff; });
}

}  // namespace chitayka
