#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/texture_budget.hpp"

namespace chitayka {

// Copies of pictures and labels at the size they are drawn at and in their colour.
// SDL's software renderer blends a texture that it must also scale or colour some
// three times slower than one it can copy pixel for pixel (10 ns a pixel against 3),
// and most pictures and labels are drawn the same way frame after frame. A copy is
// made the first time a texture is asked for at one size and colour, so that an item
// comes out the same pixels whenever it is drawn: a frame that draws only part of it
// again, beside what an earlier frame drew, shows no seam. One whose size or colour
// animates costs a copy a frame, about what drawing it scaled would. The copies that
// earlier frames drew are bounded in pixels, the least recently used going first.
class TextureCopies {
public:
    static constexpr std::size_t kDefaultPixelBudget = std::size_t{1} << 20;  // 4 MB of ARGB

    explicit TextureCopies(SDL_Renderer& renderer, std::size_t pixelBudget = kDefaultPixelBudget);

    // The copy of `source` at this size in window pixels, in this colour (its alpha left
    // out); null where the source is better drawn as it is: as large as drawn and white
    // already, or too large to copy; or where no copy could be made.
    SDL_Texture* get(SDL_Texture& source, int width, int height, SDL_Color color, double now);
    // Lets go of the copies that no frame has drawn for a while.
    void dropUnusedSince(double cutoff) { copies_.dropUnusedSince(cutoff); }

    std::size_t pixelsHeld() const { return copies_.pixelsHeld(); }
    std::size_t copiesHeld() const { return copies_.texturesHeld(); }

private:
    struct Key {
        std::uintptr_t source = 0;  // the source's mark, not its address, which SDL may give again
        int width = 0;
        int height = 0;
        Uint32 rgb = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };

    std::uintptr_t markOf(SDL_Texture& source);
    bool worthCopying(SDL_Texture& source, int width, int height, SDL_Color color) const;
    TextureHandle copyOf(SDL_Texture& source, int width, int height, SDL_Color color) const;

    SDL_Renderer& renderer_;
    std::uintptr_t lastMark_ = 0;
    TextureBudget<Key> copies_;
};

}  // namespace chitayka
