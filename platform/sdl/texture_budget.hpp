#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"

namespace chitayka {

// Textures by key, each made the first time it is asked for, bounded in pixels: when
// a new one would pass the budget, the least recently drawn go first. What this frame
// draws stays, past the budget if need be: dropping it would only make it again next
// frame. A texture that could not be made is kept as one holding no pixels, and is
// not tried again until it ages out.
//
// The value is a texture, or a record of textures (a label and its outline); `Less`
// may be transparent, so that a key can be looked up without being built.
template <class Key, class Value = TextureHandle, class Less = std::less<Key>>
class TextureBudget {
public:
    explicit TextureBudget(std::size_t pixelBudget) : pixelBudget_(pixelBudget) {}

    // The value for `key`, whose size is known before it is made: `make()` makes it when
    // none is held, after room is made for its `pixels`.
    template <class Lookup, class Make>
    Value& get(const Lookup& key, std::size_t pixels, double now, Make&& make)
    {
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            makeRoomFor(pixels, now);
            Value value = make();
            std::size_t held = value ? pixels : 0;
            found = insert(key, std::move(value), held, now);
        }
        found->second.lastUsed = now;
        return found->second.value;
    }

    // The same for a value whose size only its making tells: `pixelsOf(value)`.
    template <class Lookup, class Make, class PixelsOf>
    Value& getMeasured(const Lookup& key, double now, Make&& make, PixelsOf&& pixelsOf)
    {
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            Value value = make();
            std::size_t pixels = pixelsOf(value);
            makeRoomFor(pixels, now);
            found = insert(key, std::move(value), pixels, now);
        }
        found->second.lastUsed = now;
        return found->second.value;
    }

    bool holds(const auto& key) const { return entries_.find(key) != entries_.end(); }

    // Of the textures whose key `matches`, keeps at most `count`: the ones made last go
    // first (sizes that an animation has passed), the long-standing ones stay, and so
    // does any that this frame draws.
    template <class Matches>
    void keepAtMostWhere(Matches&& matches, std::size_t count, double now)
    {
        std::vector<typename Entries::iterator> matching;
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
            if (matches(entry->first)) matching.push_back(entry);
        std::sort(matching.begin(), matching.end(), [](auto a, auto b) { return a->second.made > b->second.made; });
        std::size_t left = matching.size();
        for (auto entry : matching) {
            if (left <= count) break;
            if (entry->second.lastUsed < now) {
                erase(entry);
                --left;
            }
        }
    }

    // Lets go of the textures that no frame has drawn since `cutoff`.
    void dropUnusedSince(double cutoff)
    {
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            auto next = std::next(entry);
            if (entry->second.lastUsed < cutoff) erase(entry);
            entry = next;
        }
    }

    std::size_t pixelsHeld() const { return pixelsHeld_; }
    std::size_t texturesHeld() const
    {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                      [](const auto& entry) { return entry.second.pixels > 0; }));
    }

private:
    struct Entry {
        Value value;
        std::size_t pixels = 0;  // none: it could not be made
        double lastUsed = 0;
        double made = 0;
    };
    using Entries = std::map<Key, Entry, Less>;

    template <class Lookup>
    typename Entries::iterator insert(const Lookup& key, Value value, std::size_t pixels, double now)
    {
        pixelsHeld_ += pixels;
        return entries_.emplace(Key(key), Entry{std::move(value), pixels, now, now}).first;
    }

    void makeRoomFor(std::size_t pixels, double now)
    {
        while (pixelsHeld_ + pixels > pixelBudget_) {
            auto oldest = entries_.end();
            for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
                if (entry->second.pixels > 0 &&
                    (oldest == entries_.end() || entry->second.lastUsed < oldest->second.lastUsed))
                    oldest = entry;
            if (oldest == entries_.end() || oldest->second.lastUsed >= now) return;
            erase(oldest);
        }
    }

    void erase(typename Entries::iterator entry)
    {
        pixelsHeld_ -= entry->second.pixels;
        entries_.erase(entry);
    }

    std::size_t pixelBudget_;
    std::size_t pixelsHeld_ = 0;
    Entries entries_;
};

}  // namespace chitayka
