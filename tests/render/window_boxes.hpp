#pragma once
// What the tests of screens in a real window share: where a node stands in the window's
// pixels, and the pictures they check kept for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/engine.hpp"
#include "platform/sdl/frame_capture.hpp"

namespace chitayka::testing {

// A rectangle in window pixels.
struct WindowBox {
    float left, top, right, bottom;
    float width() const { return right - left; }
    Vec2 centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool within(float windowWidth, float windowHeight) const
    {
        return left > -0.5f && top > -0.5f && right < windowWidth + 0.5f && bottom < windowHeight + 0.5f;
    }
    bool overlaps(const WindowBox& o) const
    {
        return std::min(right, o.right) - std::max(left, o.left) > 1 &&
               std::min(bottom, o.bottom) - std::max(top, o.top) > 1;
    }
};

// Where a node's rectangle lies in the window (its bounding box, if turned).
inline WindowBox windowBoxOf(const Engine& engine, const Node& n)
{
    const Node& canvas = *engine.canvasNode();
    Affine toCanvas = canvas.absoluteMatrix().inverse() * n.absoluteMatrix();
    Vec2 min = n.rectMin(), max = min + n.rectSize();
    Vec2 half = canvas.rectSize() * 0.5f;
    Viewport viewport = engine.viewport();
    WindowBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 corner : {min, max, Vec2{min.x, max.y}, Vec2{max.x, min.y}}) {
        Vec2 local = toCanvas.apply(corner);
        Vec2 screen = viewport.toScreen({half.x + local.x, half.y - local.y});
        box = {std::min(box.left, screen.x), std::min(box.top, screen.y), std::max(box.right, screen.x),
               std::max(box.bottom, screen.y)};
    }
    return box;
}

// With CHITAYKA_SHOTS naming a folder, a picture checked is also written there as NAME.png.
inline void keepShotIfAsked(const CapturedFrame& shot, const std::string& name)
{
    const char* folder = std::getenv("CHITAYKA_SHOTS");
    if (!folder) return;
    std::string error;
    EXPECT_TRUE(savePng(shot, std::string(folder) + "/" + name + ".png", error)) << error;
}

}  // namespace chitayka::testing
