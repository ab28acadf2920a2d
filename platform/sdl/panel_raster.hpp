#pragma once

#include <SDL.h>

#include "platform/sdl/rounded_rect.hpp"

namespace chitayka {

// Whether turned panels can be drawn straight into the surface's pixels: 32 bits a
// pixel, the colours in the low three bytes (the window's usual formats).
bool canRasteriseInto(const SDL_Surface& surface);

// Draws a turned panel straight into a surface, row by row, exactly as its texture
// (surfaceOf) would be blended there with its upper-left corner at `textureAt`: the
// same coverage at the same pixels, the same blend. Only the rim is blended; the solid
// middle of each row is written at once, and the empty corners of the turned box are
// never touched. SDL's software renderer would instead blend every pixel of a texture
// the size of the turned box, and a turning, pulsing panel would need a new one each
// frame. Nothing outside `clip` is touched.
void rasteriseTurnedPanel(SDL_Surface& target, const SDL_Rect& clip, const PanelShape& shape, SDL_Point textureAt,
                          SDL_Color color);

// An opaque rectangle written straight into the surface, within `clip`. SDL fills with
// stores that go past the cache: the panels and pictures blended over the fill next
// would read it back from memory, and the window system after them.
void fillOpaque(SDL_Surface& target, const SDL_Rect& clip, const SDL_Rect& box, SDL_Color color);

}  // namespace chitayka
