#include "platform/backend.hpp"

#include <algorithm>

namespace chitayka {

Viewport Viewport::fit(Vec2 screenSize, Vec2 canvasSize)
{
    Viewport v;
    if (canvasSize.x <= 0 || canvasSize.y <= 0) return v;
    v.scale = std::min(screenSize.x / canvasSize.x, screenSize.y / canvasSize.y);
    if (v.scale <= 0) v.scale = 1;
    v.offset = (screenSize - canvasSize * v.scale) * 0.5f;
    return v;
}

}  // namespace chitayka
