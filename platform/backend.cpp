/*
 * Works out the canvas for a window, and then where that canvas sits in it.
 */
#include "platform/backend.hpp"

#include <algorithm>

namespace chitayka {

Viewport Viewport::fit(Vec2 screenSize, Vec2 canvasSize)
{
    Viewport v;
    if (canvasSize.x <= 0 || canvasSize.y <= 0) return v;
    v.scale = std::min(screenSize.x / canvasSize.x, screenSize.y / canvasSize.y);
    // A window without area gives 0 here, and toCanvas divides by scale.
    if (v.scale <= 0) v.scale = 1;
    v.offset = (screenSize - canvasSize * v.scale) * 0.5f;
    return v;
}

Vec2 Viewport::canvasSizeFor(Vec2 screenSize, Vec2 referenceSize)
{
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceSize.x <= 0 || referenceSize.y <= 0) return referenceSize;
    // Wider than the reference (or as wide), compared without dividing.
    if (screenSize.x * referenceSize.y >= referenceSize.x * screenSize.y)
        return {referenceSize.y * screenSize.x / screenSize.y, referenceSize.y};
    // With a 1280 by 800 reference, a 1000 by 1000 window gets a 1280 by 1280 canvas.
    return {referenceSize.x, referenceSize.x * screenSize.y / screenSize.x};
}

}  // namespace chitayka
