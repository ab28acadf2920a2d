#pragma once

#include <SDL.h>

#include <future>
#include <string>

#include "platform/sdl/renderer_choice.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace chitayka {

struct OpenedRenderer {
    RendererHandle renderer;
    // SDL's software renderer draws into the window's surface, these pixels; null on a GPU.
    SDL_Surface* windowPixels = nullptr;
    bool vsync = false;    // presenting waits for the display's refresh
    std::string choice;    // what was chosen and why, for the log
    // The memory behind windowPixels, asked for on a thread of its own while the first frame
    // is worked out: to be waited for before the first paint, and before the surface goes.
    std::future<void> pixelsBacked;
};

// Opens the renderer that chooseRenderer picks for the window; throws std::runtime_error
// when not even the software renderer starts.
OpenedRenderer openRenderer(SDL_Window& window, RendererRequest request);

// SDL's software renderer on the window's surface. The surface is the window's, and SDL
// presents it, all of it or only some rectangles (SDL_UpdateWindowSurfaceRects), as it
// stays from one frame to the next: what a frame leaves alone stays on the screen. A
// resized window has a new surface, which needs a renderer of its own. Null (and SDL's
// error) when SDL cannot give the window a surface.
OpenedRenderer openSoftwareRenderer(SDL_Window& window);

}  // namespace chitayka
