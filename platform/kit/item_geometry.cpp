#include "platform/kit/item_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace chitayka {

namespace {

// Rims one pixel wide, edges rounded to whole pixels, smoothing half a pixel beyond them.
constexpr int kDrawingMargin = 2;

int colorByte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

bool sameColorBytes(Color a, Color b)
{
    return colorByte(a.r) == colorByte(b.r) && colorByte(a.g) == colorByte(b.g) && colorByte(a.b) == colorByte(b.b) &&
           colorByte(a.a) == colorByte(b.a);
}

bool sameContent(const DrawItem& a, const DrawItem& b)
{
    // A label's lines and sizes in pixels follow from the rest, but a new font or window may set them otherwise.
    return a.picture == b.picture && a.preserveAspect == b.preserveAspect && a.text == b.text &&
           a.bestFit == b.bestFit && a.hAlign == b.hAlign && a.vAlign == b.vAlign && a.pixelSize == b.pixelSize &&
           a.outlinePixels == b.outlinePixels && a.linesSize == b.linesSize && a.lines == b.lines;
}

bool sameNumbers(const DrawItem& a, const DrawItem& b)
{
    return a.center == b.center && a.size == b.size && a.angle == b.angle && a.color == b.color &&
           a.cornerRadius == b.cornerRadius && a.fontSize == b.fontSize && a.minSize == b.minSize &&
           a.maxSize == b.maxSize && a.outlineWidth == b.outlineWidth && a.outlineColor == b.outlineColor;
}

// The turn from `a` to `b` the short way round, in radians.
float turnBetween(float aDegrees, float bDegrees)
{
    float difference = std::remainder(bDegrees - aDegrees, 360.0f);
    return std::fabs(radians(difference));
}

}  // namespace

PixelRect boundsOfTurnedBox(Vec2 center, Vec2 size, float degrees, int margin)
{
    float angle = radians(degrees);
    float cs = std::fabs(std::cos(angle)), sn = std::fabs(std::sin(angle));
    float halfWidth = std::fabs(size.x) / 2, halfHeight = std::fabs(size.y) / 2;
    float reachX = halfWidth * cs + halfHeight * sn, reachY = halfWidth * sn + halfHeight * cs;
    int left = static_cast<int>(std::floor(center.x - reachX)) - margin;
    int top = static_cast<int>(std::floor(center.y - reachY)) - margin;
    int right = static_cast<int>(std::ceil(center.x + reachX)) + margin;
    int bottom = static_cast<int>(std::ceil(center.y + reachY)) + margin;
    return {left, top, right - left, bottom - top};
}

PixelRect boxBoundsOf(const DrawItem& item, const Viewport& viewport)
{
    return boundsOfTurnedBox(viewport.toScreen(item.center), item.size * viewport.scale, item.angle, kDrawingMargin);
}

Likeness likenessOf(const DrawItem& a, const DrawItem& b, float viewportScale, float tolerance)
{
    if (a.kind != b.kind) return Likeness::Different;
    // Most items of a frame are as they were: no rounding to work out for them.
    if (sameNumbers(a, b)) return sameContent(a, b) ? Likeness::Same : Likeness::Different;
    auto near = [&](float x, float y) { return std::fabs(x - y) * viewportScale <= tolerance; };
    // What moves is told apart first, by its place: the cheapest to compare.
    if (!near(a.center.x, b.center.x) || !near(a.center.y, b.center.y)) return Likeness::Different;
    // Each edge moves by half the change of the size.
    if (!near(a.size.x / 2, b.size.x / 2) || !near(a.size.y / 2, b.size.y / 2)) return Likeness::Different;
    if (!(a.color == b.color && a.outlineColor == b.outlineColor) &&
        (!sameColorBytes(a.color, b.color) || !sameColorBytes(a.outlineColor, b.outlineColor)))
        return Likeness::Different;
    if (!near(a.cornerRadius, b.cornerRadius)) return Likeness::Different;
    if (!near(a.fontSize, b.fontSize) || !near(a.minSize, b.minSize) || !near(a.maxSize, b.maxSize) ||
        !near(a.outlineWidth, b.outlineWidth))
        return Likeness::Different;
    // A turn moves the corners furthest: by the angle times the half diagonal.
    float halfDiagonal = std::max(std::hypot(a.size.x, a.size.y), std::hypot(b.size.x, b.size.y)) / 2;
    if (turnBetween(a.angle, b.angle) * halfDiagonal * viewportScale > tolerance) return Likeness::Different;
    return sameContent(a, b) ? Likeness::Alike : Likeness::Different;  // last: the strings cost the most to compare
}

}  // namespace chitayka
