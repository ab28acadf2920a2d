#include "platform/sdl/frame_capture.hpp"

#include "platform/sdl/png_file.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace chitayka {

namespace {

// No alpha: a window's alpha channel means nothing, and in a PNG it would make the picture see-through.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;

}  // namespace

std::optional<CapturedFrame> readFrame(SDL_Renderer& renderer)
{
    CapturedFrame frame;
    if (SDL_GetRendererOutputSize(&renderer, &frame.width, &frame.height) != 0) return std::nullopt;
    if (frame.width <= 0 || frame.height <= 0) return std::nullopt;
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
    int pitch = frame.width * static_cast<int>(sizeof(std::uint32_t));
    if (SDL_RenderReadPixels(&renderer, nullptr, kFormat, frame.pixels.data(), pitch) != 0) return std::nullopt;
    return frame;
}

bool savePng(const CapturedFrame& frame, const std::string& path, std::string& error)
{
    return writeRgbPng(frame.pixels.data(), frame.width, frame.height, path, error);
}

}  // namespace chitayka
