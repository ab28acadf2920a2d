#pragma once

#include <SDL.h>

namespace chitayka {

// False when the window's display can only be drawn on by the CPU, which is known
// without loading GL: an X server that offers no direct rendering (no DRI2, DRI3 or
// NVIDIA's GLX), such as a virtual or remote one, leaves Mesa nothing but its software
// rasterisers. True wherever that cannot be told; GL's own answer then decides.
bool displayHasGpu(SDL_Window& window);

}  // namespace chitayka
