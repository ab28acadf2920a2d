// Pictures blended straight into the window's pixels look exactly as SDL's software
// renderer blends their textures there. Draws into memory: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/picture_rows.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "window_support.hpp"

namespace chitayka {
namespace {

using testing::pixelAt;

constexpr int kSide = 120;

SurfaceHandle patterned()
{
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888));
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kSide; ++x)
            row[x] = (static_cast<std::uint32_t>(x * 7 & 255) << 16) | (static_cast<std::uint32_t>(y * 5 & 255) << 8) |
                     static_cast<std::uint32_t>((x + y) & 255);
    }
    return surface;
}

// A round picture on transparent corners, as the menu's sun: every alpha from 0 to 255
// inside it, wholly transparent and wholly opaque runs, and random colours.
std::vector<std::uint32_t> roundPicture(int width, int height)
{
    std::mt19937 random(7);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
            std::uint32_t alpha = dx * dx + dy * dy > 0.25f ? 0 : (x + y) % 3 == 0 ? 255 : random() & 255;
            pixels[static_cast<std::size_t>(y * width + x)] = (alpha << 24) | (random() & 0xffffff);
        }
    return pixels;
}

void blendTexture(SDL_Surface& target, const std::vector<std::uint32_t>& pixels, int width, int height, SDL_Point at,
                  const SDL_Rect& clip)
{
    RendererHandle renderer(SDL_CreateSoftwareRenderer(&target));
    ASSERT_TRUE(renderer) << SDL_GetError();
    TextureHandle texture(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    ASSERT_TRUE(texture) << SDL_GetError();
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer.get(), &clip);
    // As the painter draws a copy of a picture at its size.
    SDL_FRect where{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(width), static_cast<float>(height)};
    SDL_RenderCopyExF(renderer.get(), texture.get(), nullptr, &where, 0, nullptr, SDL_FLIP_NONE);
    SDL_RenderFlush(renderer.get());
}

TEST(PictureRows, BlendsAPictureAsSdlBlendsItsTexturePixelForPixel)
{
    struct Case {
        int width, height;
        SDL_Point at;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {80, 70, {20, 25}, {0, 0, kSide, kSide}},   // whole
        {80, 70, {20, 25}, {31, 40, 27, 33}},        // a dirty rectangle within it
        {80, 70, {-30, 70}, {0, 0, kSide, kSide}},   // beyond the window's edges
        {33, 90, {60, 5}, {70, 0, 50, 60}},          // clipped at its right edge
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> pixels = roundPicture(c.width, c.height);
        SurfaceHandle expected = patterned(), drawn = patterned();
        blendTexture(*expected, pixels, c.width, c.height, c.at, c.clip);
        PictureRows(pixels, c.width, c.height).draw(*drawn, c.clip, c.at);
        int differing = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) differing += pixelAt(*expected, x, y) != pixelAt(*drawn, x, y);
        EXPECT_EQ(differing, 0) << c.width << "x" << c.height << " at " << c.at.x << ", " << c.at.y << ", clip "
                                << c.clip.x << ", " << c.clip.y << " " << c.clip.w << "x" << c.clip.h;
    }
}

}  // namespace
}  // namespace chitayka
