#pragma once

#include <SDL.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/font_set.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/texture_budget.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

// What a label asks for: its lines as the engine set them, in window pixels.
struct TextRequest {
    std::string laidOut;  // the lines, joined by line breaks
    int pixelSize = 0;
    HAlign hAlign = HAlign::Center;
    int outlinePixels = 0;  // 0: no outline
};

// A label drawn once into a texture: white, so that its colour and alpha are
// applied when it is drawn and a colour tween costs no new texture. An outlined
// label has a second one, as white, of its letters widened by the outline: drawn
// first in the outline's colour, centred on the same point, it rims the fill.
struct RenderedText {
    TextureHandle texture;
    int width = 0;
    int height = 0;
    TextureHandle outline;
    int outlineWidth = 0;   // the outline texture's size in pixels
    int outlineHeight = 0;
};

// Renders labels in the packaged font, keeping the result of each distinct request,
// so that a label that does not change costs nothing per frame. A label whose text
// changes asks for a new texture each time (a word typed letter by letter, a counter):
// the textures that earlier frames drew are bounded in pixels, as the painter's caches
// are, the least recently drawn going first when a new one passes the bound.
class TextRenderer {
public:
    // 4 MB of ARGB: the pixels of a whole window of 1280 x 800, far more than its labels cover.
    static constexpr std::size_t kDefaultPixelBudget = std::size_t{1} << 20;

    TextRenderer(SDL_Renderer& renderer, FontSet& fonts, std::size_t pixelBudget = kDefaultPixelBudget)
        : renderer_(renderer), fonts_(fonts), cache_(pixelBudget)
    {
    }

    // Null when there is nothing to draw (blank text, no font). What it gives stays valid
    // while the clock reads `now`: only textures that an earlier frame drew make room.
    const RenderedText* render(const TextRequest& request, double now);
    // Frees the textures of labels that no frame has drawn for a while.
    void dropUnusedSince(double cutoff);

    std::size_t pixelsHeld() const { return cache_.pixelsHeld(); }
    std::size_t texturesHeld() const { return cache_.texturesHeld(); }

private:
    using Key = std::tuple<std::string, int, int, int>;
    // The same, looking at the request's text rather than copying it: a lookup costs no allocation.
    using KeyView = std::tuple<std::string_view, int, int, int>;
    // Orders keys and views alike by their views (libstdc++ 12 compares a tuple of a
    // string with one of a view only under GCC).
    struct KeyLess {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const { return a < b; }
    };

    static KeyView keyOf(const TextRequest& request);
    static std::size_t pixelsOf(const RenderedText& rendered);
    RenderedText draw(const TextRequest& request);
    TextureHandle textureOf(TTF_Font* font, const std::string& laidOut, int* width, int* height);

    SDL_Renderer& renderer_;
    FontSet& fonts_;
    TextureBudget<Key, RenderedText, KeyLess> cache_;
};

}  // namespace chitayka
