#include "platform/sdl/panel_raster.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/math.hpp"

namespace chitayka {

namespace {

constexpr std::uint32_t kColourBytes = 0x00ffffff;
constexpr std::uint32_t kTopByte = 0xff000000;

// The blend of SDL's software renderer for a texture with per-pixel alpha over the
// window, two channels at a time: the panel's share and the window's, each rounded down.
std::uint32_t blended(std::uint32_t under, std::uint32_t colour, std::uint32_t alpha)
{
    std::uint32_t rest = 255 - alpha;
    std::uint32_t outer = (((colour & 0xff00ff) * alpha >> 8) & 0xff00ff) + (((under & 0xff00ff) * rest >> 8) & 0xff00ff);
    std::uint32_t middle = (((colour & 0x00ff00) * alpha >> 8) & 0x00ff00) + (((under & 0x00ff00) * rest >> 8) & 0x00ff00);
    return outer | middle | kTopByte;
}

// The same for a see-through panel, whose texture SDL blends with its alpha modulated:
// a slower blend of its own, which divides by 255.
std::uint32_t blendedSeeThrough(std::uint32_t under, std::uint32_t colour, std::uint32_t alpha)
{
    std::uint32_t out = kTopByte;
    for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t panel = (colour >> shift) & 0xff, window = (under >> shift) & 0xff;
        std::uint32_t share = alpha < 255 ? panel * alpha / 255 : panel;
        out |= (share + (255 - alpha) * window / 255) << shift;
    }
    return out;
}

// The least whole number at or above x, and the greatest at or below: without a call to
// the library's ceil and floor, which this machine's default instruction set lacks.
int ceilOf(float x)
{
    int truncated = static_cast<int>(x);
    return truncated + (static_cast<float>(truncated) < x ? 1 : 0);
}

int floorOf(float x)
{
    int truncated = static_cast<int>(x);
    return truncated - (static_cast<float>(truncated) > x ? 1 : 0);
}

std::uint32_t* rowOf(SDL_Surface& surface, int y)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

constexpr std::size_t kReachCorners = 8;
using Reach = std::array<Vec2, kReachCorners>;

// Where a horizontal line crosses a convex polygon: [left, right], or nothing when
// left > right. Each edge's slope is worked out once, not for every row.
class PolygonSpans {
public:
    explicit PolygonSpans(const Reach& corners)
    {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
            if (a.y > b.y) std::swap(a, b);
            edges_[i] = {a.y, b.y, a.x, b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0, b.x};
        }
    }

    void spanAt(float y, float& left, float& right) const
    {
        left = 1e30f;
        right = -1e30f;
        for (const Edge& edge : edges_) {
            if (y < edge.top || y > edge.bottom) continue;
            float x = edge.top == edge.bottom ? edge.topX : edge.topX + (y - edge.top) * edge.slope;
            float otherX = edge.top == edge.bottom ? edge.bottomX : x;
            left = std::min(left, std::min(x, otherX));
            right = std::max(right, std::max(x, otherX));
        }
    }

private:
    struct Edge {
        float top, bottom, topX, slope, bottomX;
    };
    std::array<Edge, kReachCorners> edges_{};
};

// An octagon around every pixel centre that the shape covers at all: its box half a pixel
// wider on every side, with the corners cut where they touch the corners' arcs (as wide
// by half a pixel), so that few pixels outside the shape are looked at.
Reach reachOf(const PanelShape& shape, SDL_Point textureAt)
{
    Vec2 center{static_cast<float>(textureAt.x) + static_cast<float>(shape.textureWidth()) / 2,
                static_cast<float>(textureAt.y) + static_cast<float>(shape.textureHeight()) / 2};
    float angle = radians(shape.degrees());
    Vec2 along{std::cos(angle), std::sin(angle)}, across{-std::sin(angle), std::cos(angle)};
    float halfWidth = static_cast<float>(shape.width) / 2 + 0.5f, halfHeight = static_cast<float>(shape.height) / 2 + 0.5f;
    float arc = std::min({static_cast<float>(shape.radius) + 0.5f, halfWidth, halfHeight});
    // A line at 45 degrees touching the arc cuts (2 - sqrt 2) of its radius off both sides; a
    // hundredth of a pixel less keeps rounding on the safe side.
    float cut = std::max(0.0f, arc * (2 - std::sqrt(2.0f)) - 0.01f);
    const std::array<Vec2, kReachCorners> local{{{halfWidth - cut, -halfHeight},
                                                 {halfWidth, -halfHeight + cut},
                                                 {halfWidth, halfHeight - cut},
                                                 {halfWidth - cut, halfHeight},
                                                 {-halfWidth + cut, halfHeight},
                                                 {-halfWidth, halfHeight - cut},
                                                 {-halfWidth, -halfHeight + cut},
                                                 {-halfWidth + cut, -halfHeight}}};
    Reach reach;
    for (std::size_t i = 0; i < local.size(); ++i) reach[i] = center + along * local[i].x + across * local[i].y;
    return reach;
}

class RowPainter {
public:
    RowPainter(const PanelShape& shape, SDL_Point textureAt, std::uint32_t colour, std::uint8_t alpha)
        : outline_(shape), at_(textureAt), colour_(colour), alpha_(alpha)
    {
    }

    // Pixels from `left` to `right` of one row: the rim from either end until the solid
    // middle, which the shape's convexity makes one run.
    void paint(std::uint32_t* row, int y, int left, int right) const
    {
        int x = left;
        for (; x <= right; ++x)
            if (!paintRim(row[x], x, y)) break;
        int solidFrom = x;
        for (x = right; x >= solidFrom; --x)
            if (!paintRim(row[x], x, y)) break;
        int solidTo = x;
        if (solidFrom > solidTo) return;
        if (alpha_ == 255) {
            SDL_memset4(row + solidFrom, colour_ | kTopByte, static_cast<std::size_t>(solidTo + 1 - solidFrom));
            return;
        }
        for (int i = solidFrom; i <= solidTo; ++i) row[i] = blendedSeeThrough(row[i], colour_, alpha_);
    }

private:
    // Blends one pixel of the rim; false, leaving it, when the shape covers it wholly.
    bool paintRim(std::uint32_t& pixel, int x, int y) const
    {
        std::uint32_t coverage = coverageByte(outline_.coverage(x - at_.x, y - at_.y));
        if (coverage == 255) return false;
        if (alpha_ == 255) {
            if (coverage != 0) pixel = blended(pixel, colour_, coverage);
        } else {
            pixel = blendedSeeThrough(pixel, colour_, coverage * alpha_ / 255);
        }
        return true;
    }

    PanelOutline outline_;
    SDL_Point at_;
    std::uint32_t colour_;
    std::uint8_t alpha_;
};

}  // namespace

void fillOpaque(SDL_Surface& target, const SDL_Rect& clip, const SDL_Rect& box, SDL_Color color)
{
    SDL_Rect surfaceArea{0, 0, target.w, target.h}, inClip{}, area{};
    if (!SDL_IntersectRect(&clip, &surfaceArea, &inClip) || !SDL_IntersectRect(&inClip, &box, &area)) return;
    std::uint32_t colour = (SDL_MapRGB(target.format, color.r, color.g, color.b) & kColourBytes) | kTopByte;
    for (int y = area.y; y < area.y + area.h; ++y)
        SDL_memset4(rowOf(target, y) + area.x, colour, static_cast<std::size_t>(area.w));
}

bool canRasteriseInto(const SDL_Surface& surface)
{
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && (format.Rmask | format.Gmask | format.Bmask) == kColourBytes &&
           !SDL_MUSTLOCK(&surface);
}

void rasteriseTurnedPanel(SDL_Surface& target, const SDL_Rect& clip, const PanelShape& shape, SDL_Point textureAt,
                          SDL_Color color)
{
    SDL_Rect texture{textureAt.x, textureAt.y, shape.textureWidth(), shape.textureHeight()};
    SDL_Rect surfaceArea{0, 0, target.w, target.h}, inClip{}, area{};
    if (!SDL_IntersectRect(&clip, &surfaceArea, &inClip) || !SDL_IntersectRect(&inClip, &texture, &area)) return;
    std::uint32_t colour = SDL_MapRGB(target.format, color.r, color.g, color.b) & kColourBytes;
    RowPainter painter(shape, textureAt, colour, color.a);
    PolygonSpans reach(reachOf(shape, textureAt));
    for (int y = area.y; y < area.y + area.h; ++y) {
        float spanLeft = 0, spanRight = 0;
        reach.spanAt(static_cast<float>(y) + 0.5f, spanLeft, spanRight);
        if (spanLeft > spanRight) continue;
        // The pixels whose centres lie within the span.
        int left = std::max(area.x, ceilOf(spanLeft - 0.5f));
        int right = std::min(area.x + area.w - 1, floorOf(spanRight - 0.5f));
        if (left > right) continue;
        painter.paint(rowOf(target, y), y, left, right);
    }
}

}  // namespace chitayka
