#include "platform/sdl/frame_capture.hpp"

#include <SDL_image.h>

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
    // SDL only reads the pixels through this surface; the const_cast never leads to a write.
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(frame.pixels.data()), frame.width, frame.height, 32,
        frame.width * static_cast<int>(sizeof(std::uint32_t)), kFormat));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace chitayka
