/*
 * Asks an X11 server for its direct-rendering extensions by name, and answers true where there is
 * no such server to ask.
 */
#include "platform/sdl/display_gpu.hpp"

#include <SDL_syswm.h>

#include <array>

namespace chitayka {

bool displayHasGpu(SDL_Window& window)
{
#if defined(CHITAYKA_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know which layout of the struct the caller was built with, so it
    // must be set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    static constexpr std::array<const char*, 3> kDirectRendering{"DRI3", "DRI2", "NV-GLX"};
    for (const char* extension : kDirectRendering) {
        int opcode = 0, firstEvent = 0, firstError = 0;
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &firstEvent, &firstError)) return true;
    }
    return false;
#else
    (void)window;
    return true;
#endif
}

}  // namespace chitayka
