#pragma once

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/sdl_handles.hpp"

namespace chitayka {

// A rectangle with rounded corners in whole window pixels, upright or turned by
// a multiple of a small step, as it is drawn into a texture of its own.
struct PanelShape {
    // A turned shape's angle is rounded to this: finer than a pixel at the tip of anything on the menu.
    static constexpr float kTurnStepDegrees = 0.5f;
    static constexpr int kStepsPerHalfTurn = 360;

    int width = 0;
    int height = 0;
    int radius = 0;     // never more than half the shorter side
    int turnSteps = -1;  // clockwise, within half a turn; -1: upright, its texture exactly its size

    // Clamp the radius and fold the turn, so that equal looks make equal shapes.
    static PanelShape upright(int width, int height, int radius);
    static PanelShape turned(int width, int height, int radius, float degrees);
    // The disc whose quarters are the corners of an upright shape of this radius.
    static PanelShape cornersOf(int radius) { return upright(2 * radius, 2 * radius, radius); }

    bool isTurned() const { return turnSteps >= 0; }
    // A disc looks the same at any turn.
    bool isRound() const { return width == height && 2 * radius == width; }
    float degrees() const { return isTurned() ? static_cast<float>(turnSteps) * kTurnStepDegrees : 0.0f; }
    // A turned shape's texture is the box around it, with a pixel to spare on every side for the rim.
    int textureWidth() const;
    int textureHeight() const;
    std::size_t pixels() const
    {
        return static_cast<std::size_t>(textureWidth()) * static_cast<std::size_t>(textureHeight());
    }
    // The same shape at a lower resolution, of at most `maxPixels`, to be drawn stretched.
    PanelShape within(std::size_t maxPixels) const;
    friend auto operator<=>(const PanelShape&, const PanelShape&) = default;
};

// A shape's outline as seen from its texture's pixels, worked out once for all of them.
class PanelOutline {
public:
    explicit PanelOutline(const PanelShape& shape);
    // How much of the texture's pixel at column x, row y the shape covers, from 0 to 1:
    // half a pixel less its centre's distance outside the outline, so that the rim is a
    // one-pixel ramp rather than a staircase. Inline: it runs for every pixel of a rim.
    float coverage(int x, int y) const { return coverage(x, rowOf(y)); }

    // What row y adds to the turn back into the shape's axes, worked out once for its pixels.
    struct Row {
        float alongX, alongY;
    };
    Row rowOf(int y) const
    {
        float fromCenterY = static_cast<float>(y) + 0.5f - centerY_;
        return {fromCenterY * sin_, fromCenterY * cos_};
    }
    float coverage(int x, const Row& row) const
    {
        // The pixel's centre from the texture's centre, turned back into the shape's own axes.
        float fromCenterX = static_cast<float>(x) + 0.5f - centerX_;
        float alongX = fromCenterX * cos_ + row.alongX;
        float alongY = -fromCenterX * sin_ + row.alongY;
        return std::clamp(0.5f - distanceOutside(alongX, alongY), 0.0f, 1.0f);
    }

private:
    // How far a point in the shape's own axes lies outside the outline; negative inside.
    float distanceOutside(float x, float y) const
    {
        // From the rectangle that the corner circles' centres span.
        float dx = std::fabs(x) - innerHalfWidth_;
        float dy = std::fabs(y) - innerHalfHeight_;
        if (dx <= 0 || dy <= 0) return std::max(dx, dy) - radius_;  // beside a side, not a corner
        return std::sqrt(dx * dx + dy * dy) - radius_;
    }

    float radius_, innerHalfWidth_, innerHalfHeight_;
    float centerX_, centerY_;
    float cos_, sin_;
};

// Coverage from 0 to 1 as an alpha byte; rounded by hand, as lround is a call of its own
// and this runs for every pixel.
inline std::uint8_t coverageByte(float coverage) { return static_cast<std::uint8_t>(coverage * 255.0f + 0.5f); }

// PanelOutline(shape).coverage(x, y), for one pixel.
float coverageAt(const PanelShape& shape, int x, int y);

// The shape in a colour on transparent (ARGB8888), its coverage as alpha; the
// colour's own alpha is left out. Null if SDL is out of memory.
SurfaceHandle surfaceOf(const PanelShape& shape, SDL_Color color);

}  // namespace chitayka
