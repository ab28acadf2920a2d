#include "platform/sdl/panel_painter.hpp"

#include <array>
#include <cmath>

#include "platform/sdl/panel_raster.hpp"

namespace chitayka {

namespace {

// A panel larger than this (a full screen on a large display, or one scaled up for a
// moment) is drawn from a texture at a lower resolution, stretched.
constexpr std::size_t kLargestTexture = std::size_t{1} << 20;

// Below this, a rounded panel is one copy of a texture of its own: cheaper than its
// three fills and four corners, each a call with a cost of its own.
constexpr std::size_t kSmallPanelPixels = 64 * 64;

// SDL's software renderer fills with streaming stores, which write whole 64-byte lines
// of memory fast but part of one very slowly: a panel whose rows started and ended
// inside lines filled seven times slower than one lined up with them (2.4 against 0.35
// ns a pixel, 180 pixels wide). So an opaque fill is cut where its rows meet the lines:
// a middle of whole lines, and edges narrower than a line, which SDL writes pixel by
// pixel. Columns are counted from the window's left edge, where a row's line begins.
constexpr int kPixelsPerLine = 16;
constexpr int kFewestLinesInMiddle = 2;  // a narrower middle gains nothing over strips
constexpr int kStripWidth = kPixelsPerLine - 1;

struct FillPieces {
    std::array<SDL_Rect, 5> rects{};  // a wide box makes 3 pieces; a narrow one at most 5 strips
    int count = 0;
    void add(SDL_Rect rect)
    {
        if (rect.w > 0 && rect.h > 0) rects[static_cast<std::size_t>(count++)] = rect;
    }
};

int lineStartAtOrBefore(int x) { return x - ((x % kPixelsPerLine) + kPixelsPerLine) % kPixelsPerLine; }

FillPieces piecesOf(const SDL_Rect& box)
{
    FillPieces pieces;
    int right = box.x + box.w;
    int middleLeft = lineStartAtOrBefore(box.x + kPixelsPerLine - 1), middleRight = lineStartAtOrBefore(right);
    if (middleRight - middleLeft >= kFewestLinesInMiddle * kPixelsPerLine) {
        pieces.add({box.x, box.y, middleLeft - box.x, box.h});
        pieces.add({middleLeft, box.y, middleRight - middleLeft, box.h});
        pieces.add({middleRight, box.y, right - middleRight, box.h});
        return pieces;
    }
    int strips = (box.w + kStripWidth - 1) / kStripWidth;
    for (int i = 0, x = box.x; i < strips; ++i) {
        int next = box.x + box.w * (i + 1) / strips;
        pieces.add({x, box.y, next - x, box.h});
        x = next;
    }
    return pieces;
}

// From this radius on, a corner's solid middle is filled rather than copied: below it,
// the two extra calls cost more than the pixels they save.
constexpr int kLargeCornerRadius = 32;

// How far in from a corner's edges its rim reaches: beyond that, towards the panel's
// middle, every pixel of the quarter disc is wholly covered (the pixel nearest the
// rim lies half a pixel inside it, see coverageAt).
int rimWidthOf(int radius)
{
    return static_cast<int>(std::ceil((static_cast<float>(radius) - 0.5f) * (1 - 1 / std::sqrt(2.0f))));
}

enum class QuarterTurns { Even, Odd, None };

// Whether a turn is a whole number of quarter turns, and if so whether an even one.
QuarterTurns quarterTurnsOf(float degrees)
{
    constexpr float kTolerance = 1e-3f;
    float quarters = degrees / 90.0f;
    float nearest = std::round(quarters);
    if (std::fabs(quarters - nearest) > kTolerance) return QuarterTurns::None;
    return std::fmod(std::fabs(nearest), 2.0f) == 0 ? QuarterTurns::Even : QuarterTurns::Odd;
}

// The whole pixels a box covers: its edges rounded, not its size, so that boxes that
// meet in the canvas meet on the screen, with no gap and no overlap.
SDL_Rect pixelBoxAround(Vec2 center, Vec2 size)
{
    int left = static_cast<int>(std::lround(center.x - size.x / 2));
    int top = static_cast<int>(std::lround(center.y - size.y / 2));
    int right = static_cast<int>(std::lround(center.x + size.x / 2));
    int bottom = static_cast<int>(std::lround(center.y + size.y / 2));
    return {left, top, right - left, bottom - top};
}

int wholePixels(float length) { return static_cast<int>(std::lround(length)); }

// A panel's size and corner radius in window pixels, as it is drawn (and bounded).
Vec2 sizeOnScreen(const DrawItem& panel, const Viewport& viewport)
{
    return Vec2{std::fabs(panel.size.x), std::fabs(panel.size.y)} * viewport.scale;
}
int radiusOnScreen(const DrawItem& panel, const Viewport& viewport)
{
    return wholePixels(panel.cornerRadius * viewport.scale);
}

// The shape of a panel of this size in window pixels, turned by `angle` degrees.
PanelShape turnedShapeOf(Vec2 size, int radius, float angle)
{
    return PanelShape::turned(wholePixels(size.x), wholePixels(size.y), radius, angle);
}

// Where the texture of a turned shape goes: centred on the panel, on whole pixels.
SDL_Rect turnedTargetOf(const PanelShape& shape, Vec2 center)
{
    Vec2 textureSize{static_cast<float>(shape.textureWidth()), static_cast<float>(shape.textureHeight())};
    return pixelBoxAround(center, textureSize);
}

bool isGpu(SDL_Renderer& renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

}  // namespace

PanelPainter::PanelPainter(SDL_Renderer& renderer) : renderer_(renderer), gpu_(isGpu(renderer)), textures_(renderer) {}

void PanelPainter::draw(const DrawItem& panel, const Viewport& viewport, SDL_Color color, double now)
{
    Vec2 center = viewport.toScreen(panel.center);
    Vec2 size = sizeOnScreen(panel, viewport);
    int radius = radiusOnScreen(panel, viewport);
    // Half a turn round, a rounded rectangle looks the same; a quarter turn swaps its sides.
    switch (quarterTurnsOf(panel.angle)) {
        case QuarterTurns::Even: drawUpright(pixelBoxAround(center, size), radius, color, now); break;
        case QuarterTurns::Odd: drawUpright(pixelBoxAround(center, {size.y, size.x}), radius, color, now); break;
        case QuarterTurns::None: drawTurned(center, size, radius, panel.angle, color, now); break;
    }
}

std::optional<SDL_Rect> PanelPainter::turnedBoxOf(const DrawItem& panel, const Viewport& viewport, double now)
{
    if (gpu_ || panel.kind != DrawItem::Kind::Panel || quarterTurnsOf(panel.angle) != QuarterTurns::None) return std::nullopt;
    PanelShape shape = turnedShapeOf(sizeOnScreen(panel, viewport), radiusOnScreen(panel, viewport), panel.angle);
    if (shape.isRound()) return std::nullopt;  // drawn upright
    SDL_Rect target = turnedTargetOf(shape, viewport.toScreen(panel.center));
    // A texture stretched to the box may touch all of it; one drawn as it is, what its rows do.
    if (shape.within(kLargestTexture) != shape) return target;
    const SDL_Rect& drawn = turned_.get(shape, now).drawnBox();
    return SDL_Rect{target.x + drawn.x, target.y + drawn.y, drawn.w, drawn.h};
}

bool PanelPainter::hidesAll(const DrawItem& panel, const Viewport& viewport, SDL_Color color, const SDL_Rect& area)
{
    if (panel.kind != DrawItem::Kind::Panel || color.a < 255 || radiusOnScreen(panel, viewport) > 0) return false;
    Vec2 size = sizeOnScreen(panel, viewport);
    switch (quarterTurnsOf(panel.angle)) {
        case QuarterTurns::Even: break;
        case QuarterTurns::Odd: size = {size.y, size.x}; break;
        case QuarterTurns::None: return false;
    }
    SDL_Rect box = pixelBoxAround(viewport.toScreen(panel.center), size);
    return box.x <= area.x && box.y <= area.y && box.x + box.w >= area.x + area.w && box.y + box.h >= area.y + area.h;
}

void PanelPainter::drawUpright(const SDL_Rect& box, int radius, SDL_Color color, double now)
{
    PanelShape shape = PanelShape::upright(box.w, box.h, radius);
    if (shape.radius > 0 && shape.pixels() <= kSmallPanelPixels) {
        drawWhole(shape, box, color, now);
        return;
    }
    int r = shape.radius;
    // Only the corners come from a texture: the software renderer fills plain rectangles
    // many times faster than it blends a texture's pixels. None of the parts overlap, so a
    // panel that is see-through is blended exactly once everywhere.
    fill({box.x + r, box.y, box.w - 2 * r, box.h}, color);
    if (r == 0) return;
    fill({box.x, box.y + r, r, box.h - 2 * r}, color);
    fill({box.x + box.w - r, box.y + r, r, box.h - 2 * r}, color);
    drawCorners(box, r, color, now);
}

void PanelPainter::drawCorners(const SDL_Rect& box, int radius, SDL_Color color, double now)
{
    SDL_Texture* disc = textures_.get(PanelShape::cornersOf(radius).within(kLargestTexture), color, now);
    if (!disc) return;
    SDL_SetTextureAlphaMod(disc, color.a);
    int diameter = 0;
    SDL_QueryTexture(disc, nullptr, nullptr, &diameter, nullptr);
    int half = diameter / 2;  // the disc's own radius: less than the corners' when it had to be smaller
    int right = box.x + box.w - radius, bottom = box.y + box.h - radius;
    const Corner corners[] = {{{0, 0}, {box.x, box.y}, true, true},
                              {{half, 0}, {right, box.y}, false, true},
                              {{0, half}, {box.x, bottom}, true, false},
                              {{half, half}, {right, bottom}, false, false}};
    for (const Corner& corner : corners) {
        if (half == radius && radius >= kLargeCornerRadius)
            drawLargeCorner(*disc, corner, radius, color);
        else
            copyFromDisc(*disc, {corner.quarter.x, corner.quarter.y, half, half}, {corner.at.x, corner.at.y, radius, radius});
    }
}

// Most of a large corner's quarter disc is solid: that square, towards the panel's
// middle, is filled, and only the band along the rim comes from the texture.
void PanelPainter::drawLargeCorner(SDL_Texture& disc, const Corner& corner, int radius, SDL_Color color)
{
    int rim = rimWidthOf(radius), solid = radius - rim;
    int bandY = corner.top ? 0 : solid, restY = corner.top ? rim : 0;
    int bandX = corner.left ? 0 : solid, squareX = corner.left ? rim : 0;
    // Within the quarter: the band along the panel's top or bottom edge, then the one along its side.
    const SDL_Rect parts[] = {{0, bandY, radius, rim}, {bandX, restY, rim, solid}};
    for (const SDL_Rect& part : parts)
        copyFromDisc(disc, {corner.quarter.x + part.x, corner.quarter.y + part.y, part.w, part.h},
                    {corner.at.x + part.x, corner.at.y + part.y, part.w, part.h});
    fill({corner.at.x + squareX, corner.at.y + restY, solid, solid}, color);
}

void PanelPainter::copyFromDisc(SDL_Texture& disc, const SDL_Rect& from, const SDL_Rect& to)
{
    SDL_RenderCopy(&renderer_, &disc, &from, &to);
}

void PanelPainter::drawTurned(Vec2 center, Vec2 size, int radius, float angle, SDL_Color color, double now)
{
    PanelShape shape = turnedShapeOf(size, radius, angle);
    if (shape.isRound()) {
        drawUpright(pixelBoxAround(center, size), radius, color, now);
        return;
    }
    if (gpu_) {
        // Upright, with a transparent pixel around its rim, so that the GPU's smoothing fades the edges.
        PanelShape upright = PanelShape::upright(wholePixels(size.x), wholePixels(size.y), radius);
        upright.turnSteps = 0;
        SDL_Texture* texture = textures_.get(upright.within(kLargestTexture), color, now);
        if (!texture) return;
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_FRect target{center.x - static_cast<float>(upright.textureWidth()) / 2,
                         center.y - static_cast<float>(upright.textureHeight()) / 2,
                         static_cast<float>(upright.textureWidth()), static_cast<float>(upright.textureHeight())};
        SDL_RenderCopyExF(&renderer_, texture, nullptr, &target, angle, nullptr, SDL_FLIP_NONE);
        return;
    }
    // Nothing is drawn outside this box: turnedBoxOf gives it as the panel's bounds.
    SDL_Rect target = turnedTargetOf(shape, center);
    if (drawsIntoWindowPixels()) {
        // What the renderer has queued lies under the panel: it goes to the pixels first.
        SDL_RenderFlush(&renderer_);
        turned_.get(shape, now).draw(*windowPixels_, clip_, {target.x, target.y}, color);
        return;
    }
    // Turned once on the CPU and kept: the software renderer would otherwise turn the
    // pixels anew every frame, through temporary surfaces of its own.
    drawWhole(shape, target, color, now);
}

bool PanelPainter::drawsIntoWindowPixels() const
{
    return windowPixels_ && SDL_GetRenderTarget(&renderer_) == nullptr && canRasteriseInto(*windowPixels_);
}

void PanelPainter::drawWhole(const PanelShape& shape, const SDL_Rect& target, SDL_Color color, double now)
{
    SDL_Texture* texture = textures_.get(shape.within(kLargestTexture), color, now);
    if (!texture) return;
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopy(&renderer_, texture, nullptr, &target);
}

void PanelPainter::prepareToWrite(const SDL_Rect& area) const
{
    if (drawsIntoWindowPixels()) prefetchForWriting(*windowPixels_, area);
}

void PanelPainter::fill(const SDL_Rect& box, SDL_Color color)
{
    if (box.w <= 0 || box.h <= 0) return;
    SDL_SetRenderDrawColor(&renderer_, color.r, color.g, color.b, color.a);
    if (color.a < 255) {
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderFillRect(&renderer_, &box);
        return;
    }
    if (drawsIntoWindowPixels()) {
        SDL_RenderFlush(&renderer_);
        fillOpaque(*windowPixels_, clip_, box, color);
        return;
    }
    // Blending an opaque fill would only cost time: the software renderer then blends pixel by pixel.
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    FillPieces pieces = piecesOf(box);
    SDL_RenderFillRects(&renderer_, pieces.rects.data(), pieces.count);
}

}  // namespace chitayka
