#pragma once

#include <algorithm>
#include <cstdint>

namespace chitayka {

// A rectangle of whole screen pixels: origin at the window's upper-left corner, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool isEmpty() const { return w <= 0 || h <= 0; }
    std::int64_t area() const { return isEmpty() ? 0 : std::int64_t{w} * h; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding both; an empty one holds nothing.
inline PixelRect unionOf(const PixelRect& a, const PixelRect& b)
{
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

// What two rectangles share; empty ({}) when they do not meet.
inline PixelRect intersectionOf(const PixelRect& a, const PixelRect& b)
{
    int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

inline bool overlaps(const PixelRect& a, const PixelRect& b) { return !intersectionOf(a, b).isEmpty(); }

}  // namespace chitayka
