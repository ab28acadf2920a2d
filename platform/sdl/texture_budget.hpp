#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <utility>

#include "platform/sdl/sdl_handles.hpp"

namespace chitayka {

// Textures by key, each made the first time it is asked for, bounded in pixels: when
// a new one would pass the budget, the least recently drawn go first. What this frame
// draws stays, past the budget if need be: dropping it would only make it again next
// frame. A texture that could not be made is kept as none, holding no pixels, and is
// not tried again until it ages out.
template <class Key>
class TextureBudget {
public:
    explicit TextureBudget(std::size_t pixelBudget) : pixelBudget_(pixelBudget) {}

    // The texture for `key`, `pixels` large; `make()` makes it when none is held.
    template <class Make>
    SDL_Texture* get(const Key& key, std::size_t pixels, double now, Make&& make)
    {
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            makeRoomFor(pixels, now);
            TextureHandle texture = make();
            if (texture) pixelsHeld_ += pixels;
            found = entries_.emplace(key, Entry{std::move(texture), pixels, now}).first;
        }
        found->second.lastUsed = now;
        return found->second.texture.get();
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
                                                      [](const auto& entry) { return entry.second.texture != nullptr; }));
    }

private:
    struct Entry {
        TextureHandle texture;  // null: it could not be made
        std::size_t pixels = 0;
        double lastUsed = 0;
    };
    using Entries = std::map<Key, Entry>;

    void makeRoomFor(std::size_t pixels, double now)
    {
        while (pixelsHeld_ + pixels > pixelBudget_) {
            auto oldest = entries_.end();
            for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
                if (entry->second.texture &&
                    (oldest == entries_.end() || entry->second.lastUsed < oldest->second.lastUsed))
                    oldest = entry;
            if (oldest == entries_.end() || oldest->second.lastUsed >= now) return;
            erase(oldest);
        }
    }

    void erase(typename Entries::iterator entry)
    {
        if (entry->second.texture) pixelsHeld_ -= entry->second.pixels;
        entries_.erase(entry);
    }

    std::size_t pixelBudget_;
    std::size_t pixelsHeld_ = 0;
    Entries entries_;
};

}  // namespace chitayka
