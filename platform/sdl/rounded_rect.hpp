#pragma once

#include <vector>

#include "platform/math.hpp"

namespace chitayka {

// The outline of a rectangle with rounded corners, centred on the origin (y down),
// going clockwise on screen. The radius is clamped to half the shorter side; a
// radius of zero gives the four corners.
std::vector<Vec2> roundedRectOutline(Vec2 size, float radius, int segmentsPerCorner);

// Enough segments that a corner of this radius in window pixels looks round.
int cornerSegmentsFor(float radiusPixels);

}  // namespace chitayka
