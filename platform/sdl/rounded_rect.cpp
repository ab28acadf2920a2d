/*
 * Paints rounded rectangles, upright or turned, into 32-bit surfaces whose alpha says how much of
 * each pixel the shape covers. A PanelShape is first normalised, then surfaceOf sizes a surface
 * from it, and a PanelOutline built from the same shape gives the coverage. An upright shape is
 * filled solid and has only its corners worked out, while a turned one is worked out pixel by
 * pixel.
 */
#include "platform/sdl/rounded_rect.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math.hpp"

namespace chitayka {

namespace {

int clampedRadius(int width, int height, int radius)
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // Halves round down: a shorter side of 7 allows a radius of 3.
    return std::clamp(radius, 0, std::max(0, std::min(width, height) / 2));
}

// Adds up what both sides project onto one axis: 10 along and 20 across at 45 degrees give 21.2,
// so 22, and 24 with the spare pixel at each end.
int sideOfTurnedBox(float along, float across, float degrees)
{
    float angle = radians(degrees);
    return static_cast<int>(std::ceil(along * std::fabs(std::cos(angle)) + across * std::fabs(std::sin(angle)))) + 2;
}

// Coverage from 0 to 1; rounded by hand, as lround is a call of its own and this runs for every pixel.
std::uint32_t withCoverage(std::uint32_t rgb, float coverage)
{
    // The colour must come with its top byte clear, as the alpha is only or-ed in.
    return (std::uint32_t{coverageByte(coverage)} << 24) | rgb;
}

std::uint32_t* rowOf(SDL_Surface& surface, int y)
{
    // The pitch counts bytes and may include padding, so the step is taken before the cast to
    // pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

// Upright, only the corners are not solid, and all four are one mirrored: work out one, copy it.
void paintCorners(SDL_Surface& surface, const PanelShape& shape, std::uint32_t rgb)
{
    PanelOutline outline(shape);
    for (int y = 0; y < shape.radius; ++y) {
        std::uint32_t* top = rowOf(surface, y);
        std::uint32_t* bottom = rowOf(surface, shape.height - 1 - y);
        for (int x = 0; x < shape.radius; ++x) {
            std::uint32_t pixel = withCoverage(rgb, outline.coverage(x, y));
            top[x] = top[shape.width - 1 - x] = pixel;
            bottom[x] = bottom[shape.width - 1 - x] = pixel;
        }
    }
}

// Writes every pixel, those outside the shape with alpha 0, so the surface needs no fill
// beforehand.
void paintTurned(SDL_Surface& surface, const PanelShape& shape, std::uint32_t rgb)
{
    PanelOutline outline(shape);
    for (int y = 0; y < surface.h; ++y) {
        std::uint32_t* row = rowOf(surface, y);
        for (int x = 0; x < surface.w; ++x) row[x] = withCoverage(rgb, outline.coverage(x, y));
    }
}

}  // namespace

PanelShape PanelShape::upright(int width, int height, int radius)
{
    width = std::max(0, width);
    height = std::max(0, height);
    return {width, height, clampedRadius(width, height, radius), -1};
}

// A 40 by 10 shape at 30 degrees is 60 steps; it is stored as 10 by 40 at 240.
PanelShape PanelShape::turned(int width, int height, int radius, float degrees)
{
    PanelShape shape = upright(width, height, radius);
    auto steps = static_cast<int>(std::lround(degrees / kTurnStepDegrees));
    // Lying across is standing up a quarter turn on; half a turn on is the same shape.
    if (shape.width > shape.height) {
        std::swap(shape.width, shape.height);
        steps += kStepsPerHalfTurn / 2;
    }
    // The remainder of a negative turn is negative, hence the second addition: -20 steps become
    // 340.
    shape.turnSteps = ((steps % kStepsPerHalfTurn) + kStepsPerHalfTurn) % kStepsPerHalfTurn;
    return shape;
}

int PanelShape::textureWidth() const
{
    if (!isTurned()) return width;
    return sideOfTurnedBox(static_cast<float>(width), static_cast<float>(height), degrees());
}

int PanelShape::textureHeight() const
{
    if (!isTurned()) return height;
    return sideOfTurnedBox(static_cast<float>(height), static_cast<float>(width), degrees());
}

PanelShape PanelShape::within(std::size_t maxPixels) const
{
    if (pixels() <= maxPixels || pixels() == 0) return *this;
    // Both sides shrink by the factor, so the area shrinks by its square: 20000 pixels into 5000
    // gives 0.5.
    double factor = std::sqrt(static_cast<double>(maxPixels) / static_cast<double>(pixels()));
    auto shrunk = [factor](int length) { return std::max(1, static_cast<int>(std::floor(length * factor))); };
    // A disc stays a disc, so that its quarters stay equal.
    if (isRound() && !isTurned()) return cornersOf(shrunk(radius));
    PanelShape smaller = upright(shrunk(width), shrunk(height), static_cast<int>(std::floor(radius * factor)));
    // The steps stay valid because rounding down by one factor cannot make the width exceed the
    // height.
    smaller.turnSteps = turnSteps;
    return smaller;
}

// radius_ must stay declared before the inner halves, which subtract it: 20 by 10 with radius 3
// gives 7 and 2.
PanelOutline::PanelOutline(const PanelShape& shape)
    : radius_(static_cast<float>(shape.radius)),
      innerHalfWidth_(static_cast<float>(shape.width) / 2 - radius_),
      innerHalfHeight_(static_cast<float>(shape.height) / 2 - radius_),
      centerX_(static_cast<float>(shape.textureWidth()) / 2),
      centerY_(static_cast<float>(shape.textureHeight()) / 2),
      cos_(std::cos(radians(shape.degrees()))),
      sin_(std::sin(radians(shape.degrees())))
{
}

float coverageAt(const PanelShape& shape, int x, int y) { return PanelOutline(shape).coverage(x, y); }

SurfaceHandle surfaceOf(const PanelShape& shape, SDL_Color color)
{
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, shape.textureWidth(), shape.textureHeight(), 32,
                                                         SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    std::uint32_t rgb = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    // Must come before paintCorners, which overwrites only the corners of this solid fill.
    if (!shape.isTurned()) SDL_FillRect(surface.get(), nullptr, withCoverage(rgb, 1));
    if (SDL_LockSurface(surface.get()) != 0) return nullptr;
    if (shape.isTurned())
        paintTurned(*surface, shape, rgb);
    else
        paintCorners(*surface, shape, rgb);
    SDL_UnlockSurface(surface.get());
    return surface;
}

}  // namespace chitayka
