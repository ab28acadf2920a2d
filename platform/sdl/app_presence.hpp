#pragma once

#include <SDL.h>

#include <optional>

namespace chitayka {

// Whether the player can see the app: a minimised or hidden window, or an app that the
// system sent to the background, is away; while it is, the game's clock and its sound stop.
enum class Presence { Away, Back };

// What an SDL event says of that; nothing for every other event.
std::optional<Presence> presenceChangeOf(const SDL_Event& event);

}  // namespace chitayka
