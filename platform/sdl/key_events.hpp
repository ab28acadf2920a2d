#pragma once

#include <SDL.h>

#include <optional>

#include "platform/backend.hpp"

namespace chitayka {

// The keys the game reads, from SDL's events. Escape and a device's back button
// are the back key; Backspace, Enter and typed text are for a game that reads
// typing. A held back key or Enter repeating is no new press; Backspace repeats,
// as it does in any text field.
std::optional<KeyEvent> keyEventFrom(const SDL_Event& event);

}  // namespace chitayka
