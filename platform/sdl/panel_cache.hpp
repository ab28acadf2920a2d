#pragma once

#include <SDL.h>

#include <cstddef>

#include "platform/sdl/rounded_rect.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/texture_budget.hpp"

namespace chitayka {

// Rounded rectangles as textures, by shape and colour, made on first use; the
// panel's alpha is applied when it is drawn. The colour is in the texture, not
// applied as a colour mod, because SDL's software renderer blends a colour-modded
// texture some three times slower than a plain one (10 ns a pixel against 3).
// A panel whose size, turn or colour animates asks for a new texture every frame:
// the textures that earlier frames drew are bounded in pixels, the least recently
// used going first when a new one would pass the bound.
class PanelCache {
public:
    // 4 MB of ARGB: some four times what a frame of the menu draws from.
    static constexpr std::size_t kDefaultPixelBudget = std::size_t{1} << 20;

    explicit PanelCache(SDL_Renderer& renderer, std::size_t pixelBudget = kDefaultPixelBudget);

    // Null for an empty shape, or when SDL cannot make the texture. The colour's alpha is left out.
    SDL_Texture* get(const PanelShape& shape, SDL_Color color, double now);
    // Lets go of the textures that no frame has drawn for a while.
    void dropUnusedSince(double cutoff) { textures_.dropUnusedSince(cutoff); }

    std::size_t pixelsHeld() const { return textures_.pixelsHeld(); }

private:
    struct Key {
        PanelShape shape;
        Uint32 rgb = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };

    TextureHandle make(const PanelShape& shape, SDL_Color color) const;

    SDL_Renderer& renderer_;
    TextureBudget<Key> textures_;
};

}  // namespace chitayka
