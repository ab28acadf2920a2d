#pragma once

#include <SDL.h>

#include <optional>

#include "platform/backend.hpp"
#include "platform/sdl/panel_cache.hpp"
#include "platform/sdl/turned_panel_cache.hpp"

namespace chitayka {

// Draws panels, plain and rounded, upright and turned, in ways that SDL's software
// renderer does fast: plain rectangles as fills, corners from textures made once, and
// turned panels straight into the window's pixels where the painter has them (or from
// textures turned once on the CPU where it has not). A GPU turns an upright panel's
// texture as it draws it. A rounded rectangle is its own mirror image, so a mirrored
// panel is drawn as it is.
class PanelPainter {
public:
    explicit PanelPainter(SDL_Renderer& renderer);

    // The pixels that the renderer draws into when it draws into the window (null: none to
    // reach, as on a GPU), and the clip rectangle that drawing is held to.
    void setWindowPixels(SDL_Surface* pixels) { windowPixels_ = pixels; }
    void setClip(const SDL_Rect& clip) { clip_ = clip; }

    void draw(const DrawItem& panel, const Viewport& viewport, SDL_Color color, double now);
    // Where a panel that is turned on the CPU lands: the pixels of its turned texture that
    // its drawing may touch, tighter than the item's box with the margin any drawing may
    // need. Null for a panel drawn otherwise. The shape's rows are worked out for it, as
    // they would be to draw it, and kept.
    std::optional<SDL_Rect> turnedBoxOf(const DrawItem& panel, const Viewport& viewport, double now);
    // Whether drawing the panel sets every pixel of `area`, whatever lay under it.
    static bool hidesAll(const DrawItem& panel, const Viewport& viewport, SDL_Color color, const SDL_Rect& area);
    // Lets go of the textures that no frame has drawn for a while.
    void dropUnusedSince(double cutoff)
    {
        textures_.dropUnusedSince(cutoff);
        turned_.dropUnusedSince(cutoff);
    }
    // The window's pixels in `area` are about to be drawn: they are fetched ahead, all at once.
    void prepareToWrite(const SDL_Rect& area) const;
    // A plain rectangle, blended when the colour is see-through.
    void fill(const SDL_Rect& box, SDL_Color color);

private:
    // One corner of an upright panel: where its quarter of the disc lies in the disc's
    // texture, where it goes on the screen, and which corner it is.
    struct Corner {
        SDL_Point quarter;
        SDL_Point at;
        bool left;
        bool top;
    };

    void drawUpright(const SDL_Rect& box, int radius, SDL_Color color, double now);
    void drawCorners(const SDL_Rect& box, int radius, SDL_Color color, double now);
    void drawLargeCorner(SDL_Texture& disc, const Corner& corner, int radius, SDL_Color color);
    void copyFromDisc(SDL_Texture& disc, const SDL_Rect& from, const SDL_Rect& to);
    void drawTurned(Vec2 center, Vec2 size, int radius, float angle, SDL_Color color, double now);
    void drawWhole(const PanelShape& shape, const SDL_Rect& target, SDL_Color color, double now);

    bool drawsIntoWindowPixels() const;

    SDL_Renderer& renderer_;
    bool gpu_ = false;
    SDL_Surface* windowPixels_ = nullptr;
    SDL_Rect clip_{};
    PanelCache textures_;
    TurnedPanelCache turned_;
};

}  // namespace chitayka
