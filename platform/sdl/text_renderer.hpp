#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/font_set.hpp"
#include "platform/sdl/sdl_handles.hpp"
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
    double lastUsed = 0;
};

// Renders labels in the packaged font, keeping the result of each distinct request,
// so that a label that does not change costs nothing per frame.
class TextRenderer {
public:
    TextRenderer(SDL_Renderer& renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}

    // Null when there is nothing to draw (blank text, no font).
    const RenderedText* render(const TextRequest& request, double now);
    // Frees the textures of labels that no frame has drawn for a while.
    void dropUnusedSince(double cutoff);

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
    RenderedText draw(const TextRequest& request);
    TextureHandle textureOf(TTF_Font* font, const std::string& laidOut, int* width, int* height);

    SDL_Renderer& renderer_;
    FontSet& fonts_;
    std::map<Key, RenderedText, KeyLess> cache_;
};

}  // namespace chitayka
