#pragma once

#include <SDL.h>

#include <vector>

#include "platform/backend.hpp"
#include "platform/kit/dirty_region.hpp"
#include "platform/sdl/panel_painter.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "platform/sdl/texture_copies.hpp"

namespace chitayka {

// Draws a display list into the renderer's target, placed by the viewport: the canvas,
// which has the window's shape, over the list's background colour. It draws the whole
// window, or only the rectangles of a dirty region, each clipped to itself and with only
// the items that reach into it: what lies outside them is left as the last frame drew it.
class Painter {
public:
    Painter(SDL_Renderer& renderer, PictureCache& pictures, TextRenderer& texts);

    // `bounds` holds where each item lies on the screen (see boundsOf); `now` is the clock
    // the caches age their entries by.
    void paint(const DisplayList& list, const std::vector<PixelRect>& bounds, const Viewport& viewport,
               const DirtyRegion& region, Vec2 outputSize, double now);
    // Where the item's pixels may land on the screen: its box, or a label's lines as set.
    PixelRect boundsOf(const DrawItem& item, const Viewport& viewport, double now);
    // The window's own pixels, where the renderer draws them in software (see PanelPainter).
    void setWindowPixels(SDL_Surface* pixels) { panels_.setWindowPixels(pixels); }

private:
    void paintArea(const DisplayList& list, const std::vector<PixelRect>* bounds, const Viewport& viewport,
                   const PixelRect& area, const SDL_Rect& canvas, double now);
    void clipTo(const SDL_Rect& clip);
    void clearUnlessHidden(const DisplayList& list, const Viewport& viewport, const PixelRect& area, const SDL_Rect& canvas);
    void drawItem(const DrawItem& item, const Viewport& viewport, double now);
    void drawPicture(const DrawItem& item, const Viewport& viewport, double now);
    void preloadPictures(const DisplayList& list, double now);
    // A label's lines as they are set in its box, and where their centre lands on the screen.
    const RenderedText* setLabel(const DrawItem& item, const Viewport& viewport, double now, Vec2& center);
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
    std::vector<std::size_t> reaching_;  // the items that reach into what is being drawn, by index
    std::vector<const std::string*> picturePaths_;  // of those, the pictures'
    double lastSweep_ = 0;
};

}  // namespace chitayka
