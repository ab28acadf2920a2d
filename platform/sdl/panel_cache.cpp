#include "platform/sdl/panel_cache.hpp"

#include <algorithm>

namespace chitayka {

PanelCache::PanelCache(SDL_Renderer& renderer, std::size_t pixelBudget)
    : renderer_(renderer), pixelBudget_(pixelBudget)
{
}

SDL_Texture* PanelCache::get(const PanelShape& shape, SDL_Color color, double now)
{
    if (shape.pixels() == 0) return nullptr;
    Key key{shape, (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        makeRoomFor(shape.pixels(), now);
        TextureHandle texture = make(shape, color);
        if (texture) pixelsHeld_ += shape.pixels();
        found = entries_.emplace(key, Entry{std::move(texture), now}).first;
    }
    found->second.lastUsed = now;
    return found->second.texture.get();
}

void PanelCache::dropUnusedSince(double cutoff)
{
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        auto next = std::next(entry);
        if (entry->second.lastUsed < cutoff) erase(entry);
        entry = next;
    }
}

void PanelCache::makeRoomFor(std::size_t pixels, double now)
{
    // What this frame draws stays, past the budget if need be: dropping it would only
    // make it again next frame.
    while (!entries_.empty() && pixelsHeld_ + pixels > pixelBudget_) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        if (oldest->second.lastUsed >= now) return;
        erase(oldest);
    }
}

void PanelCache::erase(Entries::iterator entry)
{
    if (entry->second.texture) pixelsHeld_ -= entry->first.shape.pixels();
    entries_.erase(entry);
}

TextureHandle PanelCache::make(const PanelShape& shape, SDL_Color color) const
{
    SurfaceHandle surface = surfaceOf(shape, color);
    if (!surface) return nullptr;
    TextureHandle texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace chitayka
