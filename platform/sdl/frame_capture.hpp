#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chitayka {

// The pixels of one drawn frame, 0xRRGGBB per pixel, row by row from the top.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] & 0xFFFFFFu; }
};

// Reads back what the renderer has drawn so far; call it before the frame is presented,
// since after that the back buffer's contents are undefined.
std::optional<CapturedFrame> readFrame(SDL_Renderer& renderer);
// Writes the frame as a PNG; false (and SDL's error) when it cannot.
bool savePng(const CapturedFrame& frame, const std::string& path, std::string& error);

}  // namespace chitayka
