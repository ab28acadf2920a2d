#pragma once
// What the tests that draw through a real window share: the window, and the
// colours of the pixels it shows.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sdl_options.hpp"

namespace chitayka::testing {

inline constexpr const char* kNoDisplay = "no X display (DISPLAY is unset): run under xvfb-run";
inline bool hasDisplay() { return std::getenv("DISPLAY") != nullptr; }

// A window of `width` x `height` pixels on the data in `dataFolder`, drawn by SDL's
// software renderer for exact, repeatable pixels, and silent.
inline SdlOptions softwareWindow(int width, int height, std::string dataFolder = CHITAYKA_DATA_DIR)
{
    SdlOptions options;
    options.width = width;
    options.height = height;
    options.renderer = RendererRequest::Software;
    options.sound = false;
    options.dataFolder = std::move(dataFolder);
    return options;
}

// A window's shape, named in the tests' names and in the pictures they keep.
struct WindowShape {
    const char* name;
    int width, height;
};

inline void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.name; }

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A pixel as captured: 0xRRGGBB.
inline Rgb rgbOf(std::uint32_t pixel)
{
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

// Within `tolerance` of the expected colour in every channel.
inline bool isNear(std::uint32_t pixel, Rgb expected, int tolerance)
{
    Rgb got = rgbOf(pixel);
    return std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
           std::abs(got.b - expected.b) <= tolerance;
}

inline ::testing::AssertionResult looksLike(std::uint32_t pixel, Rgb expected, int tolerance = 3)
{
    if (isNear(pixel, expected, tolerance)) return ::testing::AssertionSuccess();
    Rgb got = rgbOf(pixel);
    return ::testing::AssertionFailure() << "pixel is (" << got.r << ", " << got.g << ", " << got.b
                                         << "), expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ")";
}

// The pixel at (x, y) of a surface of 32 bits a pixel, as 0xRRGGBB.
inline std::uint32_t pixelAt(const SDL_Surface& surface, int x, int y)
{
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch);
    return row[x] & 0xFFFFFFu;
}

// A square of window pixels with a pattern in it, so that every blend onto it shows.
inline SurfaceHandle patternedSurface(int side)
{
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGB888));
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < side; ++x)
            row[x] = (static_cast<std::uint32_t>(x * 7 & 255) << 16) | (static_cast<std::uint32_t>(y * 5 & 255) << 8) |
                     static_cast<std::uint32_t>((x + y) & 255);
    }
    return surface;
}

}  // namespace chitayka::testing
