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

void blendRim(std::uint32_t& pixel, std::uint32_t colour, std::uint8_t alpha, std::uint32_t coverage)
{
    if (coverage == 0) return;  // blended, it would come out the same
    if (alpha == 255)
        pixel = blended(pixel, colour, coverage);
    else
        pixel = blendedSeeThrough(pixel, colour, coverage * alpha / 255);
}

}  // namespace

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

void fillOpaque(SDL_Surface& target, const SDL_Rect& clip, const SDL_Rect& box, SDL_Color color)
{
    SDL_Rect surfaceArea{0, 0, target.w, target.h}, inClip{}, area{};
    if (!SDL_IntersectRect(&clip, &surfaceArea, &inClip) || !SDL_IntersectRect(&inClip, &box, &area)) return;
    std::uint32_t colour = (SDL_MapRGB(target.format, color.r, color.g, color.b) & kColourBytes) | kTopByte;
    for (int y = area.y; y < area.y + area.h; ++y)
        std::fill_n(rowOf(target, y) + area.x, area.w, colour);
}

void prefetchForWriting(const SDL_Surface& target, const SDL_Rect& area)
{
    constexpr int kLineBytes = 64;
    SDL_Rect surfaceArea{0, 0, target.w, target.h}, inside{};
    if (!SDL_IntersectRect(&area, &surfaceArea, &inside)) return;
    const auto* pixels = static_cast<const std::uint8_t*>(target.pixels);
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
        // Every line that the row's pixels touch, the last one too.
        for (int at = inside.x * 4; at < (inside.x + inside.w) * 4 + kLineBytes - 1; at += kLineBytes)
            __builtin_prefetch(row + std::min(at, (inside.x + inside.w) * 4 - 1), 1);
    }
}

bool canRasteriseInto(const SDL_Surface& surface)
{
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && (format.Rmask | format.Gmask | format.Bmask) == kColourBytes &&
           !SDL_MUSTLOCK(&surface);
}

void TurnedPanelRows::rebuild(const PanelShape& shape)
{
    width_ = shape.textureWidth();
    height_ = shape.textureHeight();
    rows_.resize(static_cast<std::size_t>(std::max(0, height_)));
    coverage_.clear();
    PanelOutline outline(shape);
    PolygonSpans reach(reachOf(shape, {0, 0}));
    // Room for rims some four pixels wide at either end of each row: grown only for shapes of wider rims.
    coverage_.reserve(rows_.size() * 8);
    int half = (height_ + 1) / 2;
    for (int y = 0; y < half; ++y) rows_[static_cast<std::size_t>(y)] = walk(outline, reach, y);
    for (int y = half; y < height_; ++y) rows_[static_cast<std::size_t>(y)] = mirrorOf(rows_[static_cast<std::size_t>(height_ - 1 - y)]);
    findDrawnBox();
}

void TurnedPanelRows::findDrawnBox()
{
    int left = width_, right = 0, top = height_, bottom = 0;
    for (int y = 0; y < height_; ++y) {
        const Row& row = rows_[static_cast<std::size_t>(y)];
        if (row.rimFrom >= row.rimTo) continue;
        left = std::min(left, row.rimFrom);
        right = std::max(right, row.rimTo);
        top = std::min(top, y);
        bottom = y + 1;
    }
    drawnBox_ = left < right ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{};
}

// From either end of the row's reach inwards, up to the first pixel wholly covered: the rest
// between is solid, as the shape is convex.
TurnedPanelRows::Row TurnedPanelRows::walk(const PanelOutline& outline, const PolygonSpans& reach, int y)
{
    float spanLeft = 0, spanRight = 0;
    reach.spanAt(static_cast<float>(y) + 0.5f, spanLeft, spanRight);
    if (spanLeft > spanRight) return {};
    // The pixels whose centres lie within the span.
    int left = std::max(0, ceilOf(spanLeft - 0.5f));
    int right = std::min(width_ - 1, floorOf(spanRight - 0.5f));
    if (left > right) return {};
    Row row{left, left, left, right + 1, coverage_.size()};
    PanelOutline::Row terms = outline.rowOf(y);
    int x = left;
    for (; x <= right; ++x) {
        std::uint8_t covered = coverageByte(outline.coverage(x, terms));
        if (covered == 255) break;
        coverage_.push_back(covered);
    }
    row.solidFrom = x;
    std::size_t rightRimAt = coverage_.size();
    for (x = right; x >= row.solidFrom; --x) {
        std::uint8_t covered = coverageByte(outline.coverage(x, terms));
        if (covered == 255) break;
        coverage_.push_back(covered);
    }
    row.solidTo = x + 1;
    std::reverse(coverage_.begin() + static_cast<std::ptrdiff_t>(rightRimAt), coverage_.end());
    return row;
}

// The row as the one half a turn round sees it: mirrored end to end, and its rims with it.
TurnedPanelRows::Row TurnedPanelRows::mirrorOf(const Row& row)
{
    Row mirrored{width_ - row.rimTo, width_ - row.solidTo, width_ - row.solidFrom, width_ - row.rimFrom, coverage_.size()};
    std::size_t rimsEnd = row.firstCoverage + static_cast<std::size_t>((row.solidFrom - row.rimFrom) + (row.rimTo - row.solidTo));
    for (std::size_t i = rimsEnd; i-- > row.firstCoverage;) coverage_.push_back(coverage_[i]);
    return mirrored;
}

void TurnedPanelRows::draw(SDL_Surface& target, const SDL_Rect& clip, SDL_Point textureAt, SDL_Color color) const
{
    SDL_Rect texture{textureAt.x, textureAt.y, width_, height_};
    SDL_Rect surfaceArea{0, 0, target.w, target.h}, inClip{}, area{};
    if (!SDL_IntersectRect(&clip, &surfaceArea, &inClip) || !SDL_IntersectRect(&inClip, &texture, &area)) return;
    std::uint32_t colour = SDL_MapRGB(target.format, color.r, color.g, color.b) & kColourBytes;
    // The texture's columns within the clip.
    int from = area.x - textureAt.x, to = area.x + area.w - textureAt.x;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Row& row = rows_[static_cast<std::size_t>(y - textureAt.y)];
        std::uint32_t* pixels = rowOf(target, y) + area.x;  // column `from` of the texture
        const std::uint8_t* coverage = coverage_.data() + row.firstCoverage;
        for (int x = std::max(row.rimFrom, from); x < std::min(row.solidFrom, to); ++x)
            blendRim(pixels[x - from], colour, color.a, coverage[x - row.rimFrom]);
        coverage += row.solidFrom - row.rimFrom;
        for (int x = std::max(row.solidTo, from); x < std::min(row.rimTo, to); ++x)
            blendRim(pixels[x - from], colour, color.a, coverage[x - row.solidTo]);
        int solidFrom = std::max(row.solidFrom, from), solidTo = std::min(row.solidTo, to);
        if (solidFrom >= solidTo) continue;
        if (color.a == 255) {
            std::fill(pixels + (solidFrom - from), pixels + (solidTo - from), colour | kTopByte);
            continue;
        }
        for (int x = solidFrom; x < solidTo; ++x) pixels[x - from] = blendedSeeThrough(pixels[x - from], colour, color.a);
    }
}

std::size_t TurnedPanelRows::bytes() const { return rows_.size() * sizeof(Row) + coverage_.size(); }

void rasteriseTurnedPanel(SDL_Surface& target, const SDL_Rect& clip, const PanelShape& shape, SDL_Point textureAt,
                          SDL_Color color)
{
    TurnedPanelRows(shape).draw(target, clip, textureAt, color);
}

}  // namespace chitayka
