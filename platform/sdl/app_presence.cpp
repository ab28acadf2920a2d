/*
 * Sorts SDL's app and window events into Away, Back or nothing, keeping no state.
 */
#include "platform/sdl/app_presence.hpp"

namespace chitayka {

std::optional<Presence> presenceChangeOf(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND: return Presence::Away;
        case SDL_APP_DIDENTERFOREGROUND: return Presence::Back;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: return Presence::Away;
                // A minimised window may come back maximised, without a restore of its own.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: return Presence::Back;
                // Moves, resizes and focus changes end here: a window that has merely lost the
                // focus does not count as away.
                default: return std::nullopt;
            }
        default: return std::nullopt;
    }
}

}  // namespace chitayka
