#include "platform/sdl/rounded_rect.hpp"

#include <algorithm>
#include <cmath>

namespace chitayka {

std::vector<Vec2> roundedRectOutline(Vec2 size, float radius, int segmentsPerCorner)
{
    Vec2 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    if (radius <= 0 || segmentsPerCorner < 1)
        return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};

    // Each corner's arc centre, and the angle (y down, so clockwise) at which its arc starts.
    struct Corner {
        Vec2 center;
        float startDegrees;
    };
    const Corner corners[] = {
        {{-half.x + radius, -half.y + radius}, 180},  // upper left
        {{half.x - radius, -half.y + radius}, 270},   // upper right
        {{half.x - radius, half.y - radius}, 0},      // lower right
        {{-half.x + radius, half.y - radius}, 90},    // lower left
    };
    std::vector<Vec2> outline;
    outline.reserve(static_cast<size_t>(4 * (segmentsPerCorner + 1)));
    for (const Corner& corner : corners) {
        for (int step = 0; step <= segmentsPerCorner; ++step) {
            float angle = radians(corner.startDegrees + 90.0f * static_cast<float>(step) / static_cast<float>(segmentsPerCorner));
            outline.push_back({corner.center.x + radius * std::cos(angle), corner.center.y + radius * std::sin(angle)});
        }
    }
    return outline;
}

int cornerSegmentsFor(float radiusPixels)
{
    // With no antialiasing, a chord's flat shows; one segment per two pixels of radius hides it.
    return std::clamp(static_cast<int>(std::ceil(radiusPixels / 2)), 3, 32);
}

}  // namespace chitayka
