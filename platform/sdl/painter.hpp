#pragma once

#include <SDL.h>

#include "platform/backend.hpp"
#include "platform/sdl/panel_painter.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "platform/sdl/texture_copies.hpp"

namespace chitayka {

// Draws a display list into the renderer's target: the canvas, which has the
// window's shape, scaled to fill it, over the list's background colour.
class Painter {
public:
    Painter(SDL_Renderer& renderer, PictureCache& pictures, TextRenderer& texts);

    // `now` is the clock the caches age their entries by.
    void paint(const DisplayList& list, Vec2 outputSize, double now);

private:
    void clearUnlessHidden(const DisplayList& list, const Viewport& viewport, const SDL_Rect& area, Vec2 outputSize);
    void drawPicture(const DrawItem& item, const Viewport& viewport, double now);
    void drawText(const DrawItem& item, const Viewport& viewport, double now);
    void drawTexture(SDL_Texture& texture, Vec2 center, Vec2 size, const DrawItem& item, double now);
    // The same in `color`, for a label's outline.
    void drawTexture(SDL_Texture& texture, Vec2 center, Vec2 size, SDL_Color color, const DrawItem& item, double now);
    void dropStaleTextures(double now);

    SDL_Renderer& renderer_;
    PictureCache& pictures_;
    TextRenderer& texts_;
    // Made with the renderer and gone before it, like everything the painter draws with.
    PanelPainter panels_;
    TextureCopies copies_;
    TextRequest request_;  // kept, so that a label's text is copied into room it already has
    double lastSweep_ = 0;
};

}  // namespace chitayka
