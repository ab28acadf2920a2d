#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

// What a label asks for, with its box already in window pixels.
struct TextRequest {
    std::string text;
    float fontSize = 0;  // reference pixels
    bool bestFit = false;
    float minSize = 0;   // best fit: the range of whole sizes tried, in reference pixels
    float maxSize = 0;
    int boxWidth = 0;    // window pixels; lines wrap at this width
    int boxHeight = 0;   // window pixels; best fit keeps the text inside this height
    float scale = 1;     // window pixels per reference pixel
    HAlign hAlign = HAlign::Center;
    float outlineWidth = 0;  // reference pixels; 0: no outline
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

// Lays out and renders labels in one font, keeping the result of each distinct
// request, so that a label that does not change costs nothing per frame.
class TextRenderer {
public:
    // The font file's bytes; they stay here for as long as any font made from them.
    TextRenderer(SDL_Renderer& renderer, std::string fontFile);

    // Null when there is nothing to draw (empty text, no font).
    const RenderedText* render(const TextRequest& request, double now);
    // Frees the textures of labels that no frame has drawn for a while.
    void dropUnusedSince(double cutoff);
    bool hasFont() const { return !fontFile_.empty(); }

private:
    using Key = std::tuple<std::string, int, bool, int, int, int, int, int, int>;
    // The same, looking at the request's text rather than copying it: a lookup costs no allocation.
    using KeyView = std::tuple<std::string_view, int, bool, int, int, int, int, int, int>;
    // Orders keys and views alike by their views (libstdc++ 12 compares a tuple of a
    // string with one of a view only under GCC).
    struct KeyLess {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const { return a < b; }
    };
    static KeyView keyOf(const TextRequest& request);
    TTF_Font* fontOfPixelSize(int pixels);
    int fittingPixelSize(const TextRequest& request);
    RenderedText draw(const TextRequest& request);
    TextureHandle textureOf(TTF_Font* font, const std::string& laidOut, int* width, int* height);

    SDL_Renderer& renderer_;
    std::string fontFile_;
    std::map<int, FontHandle> fonts_;  // by pixel size; declared after the bytes they read
    std::map<Key, RenderedText, KeyLess> cache_;
};

}  // namespace chitayka
