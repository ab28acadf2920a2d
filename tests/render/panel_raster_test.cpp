// Turned panels drawn straight into the window's pixels look exactly as their textures,
// blended by SDL's software renderer, would. Draws into memory: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/sdl/panel_raster.hpp"
#include "platform/sdl/rounded_rect.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/turned_panel_cache.hpp"
#include "window_support.hpp"

namespace chitayka {
namespace {

using testing::pixelAt;

constexpr int kSide = 160;

SurfaceHandle patterned() { return testing::patternedSurface(kSide); }

// The shape's texture blended at `at` by SDL's software renderer, as the painter drew turned panels before.
void blendTexture(SDL_Surface& target, const PanelShape& shape, SDL_Point at, SDL_Color color, const SDL_Rect& clip)
{
    RendererHandle renderer(SDL_CreateSoftwareRenderer(&target));
    ASSERT_TRUE(renderer) << SDL_GetError();
    SurfaceHandle pixels = surfaceOf(shape, color);
    TextureHandle texture(SDL_CreateTextureFromSurface(renderer.get(), pixels.get()));
    ASSERT_TRUE(texture) << SDL_GetError();
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture.get(), color.a);
    SDL_RenderSetClipRect(renderer.get(), &clip);
    SDL_Rect where{at.x, at.y, shape.textureWidth(), shape.textureHeight()};
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &where);
    SDL_RenderFlush(renderer.get());
}

TEST(PanelRaster, DrawsATurnedPanelAsItsTextureBlendedWouldPixelForPixel)
{
    struct Shape {
        int width, height, radius;
    };
    const Shape shapes[] = {{40, 75, 20}, {37, 81, 15}, {90, 30, 6}, {50, 50, 0}};
    const float turns[] = {0.5f, 13, 30, 45, 77.5f, 120, 179.5f};
    const Uint8 alphas[] = {255, 128};
    const SDL_Rect clips[] = {{0, 0, kSide, kSide}, {57, 40, 33, 70}};
    for (const Shape& s : shapes)
        for (float degrees : turns)
            for (Uint8 alpha : alphas)
                for (const SDL_Rect& clip : clips) {
                    PanelShape shape = PanelShape::turned(s.width, s.height, s.radius, degrees);
                    SDL_Color color{255, 183, 3, alpha};
                    SDL_Point at{kSide / 2 - shape.textureWidth() / 2, kSide / 2 - shape.textureHeight() / 2 + 3};
                    SurfaceHandle expected = patterned(), drawn = patterned();
                    blendTexture(*expected, shape, at, color, clip);
                    rasteriseTurnedPanel(*drawn, clip, shape, at, color);
                    int differing = 0;
                    for (int y = 0; y < kSide; ++y)
                        for (int x = 0; x < kSide; ++x) differing += pixelAt(*expected, x, y) != pixelAt(*drawn, x, y);
                    EXPECT_EQ(differing, 0) << s.width << "x" << s.height << " r" << s.radius << " at " << degrees
                                            << " degrees, alpha " << int{alpha} << ", clip " << clip.w << "x" << clip.h;
                }
}

int differingPixels(const SDL_Surface& a, const SDL_Surface& b)
{
    int differing = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) differing += pixelAt(a, x, y) != pixelAt(b, x, y);
    return differing;
}

// The rows the cache keeps for a shape draw it anywhere, in any colour and clip, as the
// shape's own rows would: the sun's rays half a turn apart, frame after frame.
TEST(PanelRaster, RowsKeptForAShapeDrawItAnywhereInAnyColour)
{
    TurnedPanelCache cache;
    const SDL_Rect whole{0, 0, kSide, kSide}, cut{60, 50, 30, 45};
    const SDL_Color colours[] = {{255, 183, 3, 255}, {255, 209, 102, 255}, {40, 90, 200, 150}};
    // Rays 0 and 2, and 1 and 3, are half a turn apart: one shape each pair, in a frame.
    const float turns[] = {0, 30, 180, 210};
    for (int frame = 0; frame < 3; ++frame)
        for (int ray = 0; ray < 4; ++ray) {
            PanelShape shape = PanelShape::turned(30 + frame, 56 + 2 * frame, 15, turns[ray] + 7.5f * static_cast<float>(frame));
            SDL_Point at{20 + 25 * ray, 30 + 7 * frame};
            SDL_Color colour = colours[(ray + frame) % 3];
            const SDL_Rect& clip = ray % 2 ? cut : whole;
            SurfaceHandle expected = patterned(), drawn = patterned();
            rasteriseTurnedPanel(*expected, clip, shape, at, colour);
            cache.get(shape, frame).draw(*drawn, clip, at, colour);
            EXPECT_EQ(differingPixels(*expected, *drawn), 0) << "frame " << frame << ", ray " << ray;
        }
    EXPECT_EQ(cache.shapesHeld(), 6u) << "two shapes a frame";
    cache.dropUnusedSince(2);
    EXPECT_EQ(cache.shapesHeld(), 2u) << "only the last frame's";
}

TEST(PanelRaster, KeepsTheShapesOfTheLastFewFramesOnly)
{
    TurnedPanelCache cache;
    std::size_t frames = TurnedPanelCache::kMostShapes * 2;
    for (std::size_t frame = 0; frame < frames; ++frame)
        cache.get(PanelShape::turned(30, 56, 15, 0.5f * static_cast<float>(frame + 1)), static_cast<double>(frame));
    EXPECT_EQ(cache.shapesHeld(), TurnedPanelCache::kMostShapes);
    // A frame that draws more shapes than that keeps them all while it draws.
    for (std::size_t ray = 0; ray < TurnedPanelCache::kMostShapes + 4; ++ray)
        cache.get(PanelShape::turned(40, 70, 20, 0.5f * static_cast<float>(ray + 1)), static_cast<double>(frames));
    EXPECT_EQ(cache.shapesHeld(), TurnedPanelCache::kMostShapes + 4);
}

TEST(PanelRaster, FillsExactlyItsBoxWithinTheClip)
{
    SurfaceHandle drawn = patterned(), untouched = patterned();
    const SDL_Rect box{10, 20, 70, 30}, clip{30, 0, 100, 40};
    fillOpaque(*drawn, clip, box, {0, 0, 0, 255});
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            bool inside = x >= 30 && x < 80 && y >= 20 && y < 40;
            ASSERT_EQ(pixelAt(*drawn, x, y), inside ? 0u : pixelAt(*untouched, x, y)) << x << ", " << y;
        }
}

}  // namespace
}  // namespace chitayka
