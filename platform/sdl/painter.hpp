#pragma once

#include <SDL.h>

#include "platform/backend.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace chitayka {

// Draws a display list into the renderer's target: the canvas scaled to fit the
// window with its aspect kept, the margins in the list's background colour.
class Painter {
public:
    Painter(SDL_Renderer& renderer, PictureCache& pictures, TextRenderer& texts);

    // `now` is the clock the caches age their entries by.
    void paint(const DisplayList& list, Vec2 outputSize, double now);

private:
    void drawPicture(const DrawItem& item, const Viewport& viewport, double now);
    void drawPanel(const DrawItem& item, const Viewport& viewport);
    void drawText(const DrawItem& item, const Viewport& viewport, double now);

    SDL_Renderer& renderer_;
    PictureCache& pictures_;
    TextRenderer& texts_;
};

}  // namespace chitayka
