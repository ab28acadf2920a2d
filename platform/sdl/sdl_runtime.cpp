#include "platform/sdl/sdl_runtime.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

// Read by LeakSanitizer alone, in sanitized builds: D-Bus, which SDL starts on Linux,
// keeps a buffer for the life of the process that it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace chitayka {

SdlRuntime::SdlRuntime()
{
    // Scaled pictures are smoothed; the canvas is nearly always drawn at a scale other than 1.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A touch also arrives as a synthetic mouse event, which the backend drops, so that
    // one finger never counts twice; the reverse (mouse as touch) stays off.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A phone's back button comes to the game as a key, instead of closing it at once.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::string error = IMG_GetError();
        SDL_Quit();
        throw std::runtime_error("SDL_image could not start: " + error);
    }
    if (TTF_Init() != 0) {
        std::string error = TTF_GetError();
        IMG_Quit();
        SDL_Quit();
        throw std::runtime_error("SDL_ttf could not start: " + error);
    }
}

SdlRuntime::~SdlRuntime()
{
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace chitayka
