#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/rounded_rect.hpp"

namespace chitayka {

// Whether turned panels can be drawn straight into the surface's pixels: 32 bits a
// pixel, the colours in the low three bytes (the window's usual formats).
bool canRasteriseInto(const SDL_Surface& surface);

class PolygonSpans;

// A turned panel's texture (surfaceOf) as the rows of pixels it covers, to be drawn
// straight into a surface exactly as the texture would be blended there: the same
// coverage at the same pixels, the same blend. Each row keeps its rim, the pixels that
// the outline crosses, with how much of each the shape covers; the solid run between
// them is written at once, and the empty corners of the turned box are never touched.
// SDL's software renderer would instead blend every pixel of a texture the size of the
// turned box, and a turning, pulsing panel would need a new one each frame.
//
// Worked out once for a shape, the rows are drawn as often as the panel shows, anywhere
// and in any colour. Only half of them are worked out: the shape is its own image half a
// turn round, and so, exactly, is its coverage of the texture's pixels.
class TurnedPanelRows {
public:
    explicit TurnedPanelRows(const PanelShape& shape) { rebuild(shape); }

    // The rows of another shape, in the room these had: a turning panel's rows are
    // replaced every frame, with no memory asked for once the room is large enough.
    void rebuild(const PanelShape& shape);

    // With the texture's upper-left corner at `textureAt`; nothing outside `clip` is touched.
    void draw(SDL_Surface& target, const SDL_Rect& clip, SDL_Point textureAt, SDL_Color color) const;
    // The part of the texture that draw may touch: its rows' reach from the first to the last
    // that reaches anywhere. Within the pixel the texture spares around the rim.
    const SDL_Rect& drawnBox() const { return drawnBox_; }
    std::size_t bytes() const;

private:
    // The texture's columns: the rim [rimFrom, solidFrom), the solid run [solidFrom, solidTo),
    // the rim [solidTo, rimTo); the coverage of both rims from `firstCoverage` on, in order.
    struct Row {
        int rimFrom = 0;
        int solidFrom = 0;
        int solidTo = 0;
        int rimTo = 0;
        std::size_t firstCoverage = 0;
    };

    Row walk(const PanelOutline& outline, const PolygonSpans& reach, int y);
    Row mirrorOf(const Row& row);
    void findDrawnBox();

    int width_ = 0;
    int height_ = 0;
    SDL_Rect drawnBox_{};
    std::vector<Row> rows_;
    std::vector<std::uint8_t> coverage_;
};

// The rows of the shape, worked out and drawn once (see TurnedPanelRows).
void rasteriseTurnedPanel(SDL_Surface& target, const SDL_Rect& clip, const PanelShape& shape, SDL_Point textureAt,
                          SDL_Color color);

// An opaque rectangle written straight into the surface, within `clip`. SDL fills with
// stores that go past the cache: the panels and pictures blended over the fill next
// would read it back from memory, and the window system after them. Its own fill of
// ordinary stores writes a pixel at a time; a loop the compiler writes several at once
// keeps fewer stores waiting for memory that has gone cold since the last frame.
void fillOpaque(SDL_Surface& target, const SDL_Rect& clip, const SDL_Rect& box, SDL_Color color);

// Asks for the surface's memory under `area` ahead of writing it. The window's pixels of a
// small region are rarely still in the cache when the next frame comes, and rows one pitch
// apart are fetched one after another, each waiting for the memory, as they are written:
// asked for at once, they come in together (a sixth less time for the sun's rays).
void prefetchForWriting(const SDL_Surface& target, const SDL_Rect& area);

}  // namespace chitayka
