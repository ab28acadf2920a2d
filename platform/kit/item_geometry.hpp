#pragma once

#include "platform/backend.hpp"
#include "platform/kit/pixel_rect.hpp"

namespace chitayka {

// The screen pixels that a box centred on `center`, of `size` (screen pixels, either
// sign), turned by `degrees` may touch, rounded outwards and widened by `margin`.
PixelRect boundsOfTurnedBox(Vec2 center, Vec2 size, float degrees, int margin);

// Where an item's box lies on the screen, with room for the rims, the rounding to whole
// pixels and the smoothing that drawing adds. A picture kept in its aspect lies inside
// it; a label's lines may reach past it, which only the backend that sets them can tell.
PixelRect boxBoundsOf(const DrawItem& item, const Viewport& viewport);

// How alike two items are: the very same, field for field; alike on the screen (see
// looksTheSame); or not.
enum class Likeness { Same, Alike, Different };

// Whether `b` would look like `a` on the screen: the same thing in the same colours (to
// a 255th), its edges, corners, outline and turn within `tolerance` screen pixels of
// where they were. A tolerance of 0 asks for the very same item. Every field of
// DrawItem counts: a field added there must be compared here too.
Likeness likenessOf(const DrawItem& a, const DrawItem& b, float viewportScale, float tolerance);
inline bool looksTheSame(const DrawItem& a, const DrawItem& b, float viewportScale, float tolerance)
{
    return likenessOf(a, b, viewportScale, tolerance) != Likeness::Different;
}

}  // namespace chitayka
