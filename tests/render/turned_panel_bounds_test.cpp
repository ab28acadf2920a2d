// A turned panel is drawn again only within the bounds the painter gives for it: a pixel
// that its drawing changes outside them would stay on the screen once it has moved on.
// Draws into memory: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/backend.hpp"
#include "platform/sdl/panel_painter.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "window_support.hpp"

namespace chitayka {
namespace {

using testing::pixelAt;

constexpr int kSide = 200;

SurfaceHandle patterned() { return testing::patternedSurface(kSide); }

bool inside(const SDL_Rect& box, int x, int y) { return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h; }

TEST(TurnedPanelBounds, HoldEveryPixelThePanelsDrawingChanges)
{
    struct Case {
        Vec2 center, size;
        float radius, angle;
        float alpha;
    };
    // A ray of the sun as it turns and pulses, off whole pixels; a mirrored panel; a square
    // one with sharp corners; a see-through one; one scaled by the viewport.
    const Case cases[] = {{{100.3f, 99.6f}, {30, 56}, 15, 17.5f, 1},   {{100.5f, 100.5f}, {45, 84}, 15, 133, 1},
                          {{99.5f, 100.49f}, {-30, 56}, 15, 61, 1},     {{100, 100}, {60, 60}, 0, 45.25f, 1},
                          {{100.7f, 100.2f}, {90, 24}, 8, 172.5f, 0.5f}, {{50.2f, 50.7f}, {20, 37}, 10, 301, 1}};
    const Viewport viewports[] = {{1, {0, 0}}, {2, {0.4f, -0.3f}}};
    for (const Viewport& viewport : viewports)
        for (const Case& c : cases) {
            SurfaceHandle drawn = patterned(), untouched = patterned();
            RendererHandle renderer(SDL_CreateSoftwareRenderer(drawn.get()));
            ASSERT_TRUE(renderer) << SDL_GetError();
            PanelPainter painter(*renderer);
            painter.setWindowPixels(drawn.get());
            painter.setClip({0, 0, kSide, kSide});
            DrawItem panel;
            panel.kind = DrawItem::Kind::Panel;
            panel.center = c.center;
            panel.size = c.size;
            panel.angle = c.angle;
            panel.cornerRadius = c.radius;
            panel.color = {0.9f, 0.1f, 0.2f, c.alpha};
            auto alpha = static_cast<Uint8>(c.alpha * 255);
            std::optional<SDL_Rect> bounds = painter.turnedBoxOf(panel, viewport, 0);
            ASSERT_TRUE(bounds) << "turned by " << c.angle;
            painter.draw(panel, viewport, {230, 26, 51, alpha}, 0);
            SDL_RenderFlush(renderer.get());
            int changed = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    if (pixelAt(*drawn, x, y) == pixelAt(*untouched, x, y)) continue;
                    ++changed;
                    ASSERT_TRUE(inside(*bounds, x, y)) << "turned by " << c.angle << ", scale " << viewport.scale
                                                       << ": pixel " << x << ", " << y << " outside the bounds";
                }
            EXPECT_GT(changed, 0) << "turned by " << c.angle;
        }
}

TEST(TurnedPanelBounds, AreGivenOnlyForPanelsTurnedOnTheProcessor)
{
    SurfaceHandle pixels = patterned();
    RendererHandle renderer(SDL_CreateSoftwareRenderer(pixels.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    PanelPainter painter(*renderer);
    DrawItem panel;
    panel.kind = DrawItem::Kind::Panel;
    panel.center = {100, 100};
    panel.size = {30, 56};
    panel.cornerRadius = 5;
    const Viewport viewport{1, {0, 0}};
    for (float angle : {0.0f, 90.0f, 180.0f, -270.0f}) {
        panel.angle = angle;
        EXPECT_FALSE(painter.turnedBoxOf(panel, viewport, 0)) << "upright at " << angle;
    }
    panel.angle = 30;
    panel.size = {40, 40};
    panel.cornerRadius = 20;
    EXPECT_FALSE(painter.turnedBoxOf(panel, viewport, 0)) << "a disc is drawn upright";
    panel.kind = DrawItem::Kind::Picture;
    EXPECT_FALSE(painter.turnedBoxOf(panel, viewport, 0)) << "a picture";
}

}  // namespace
}  // namespace chitayka
