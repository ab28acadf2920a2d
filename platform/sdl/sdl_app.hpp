#pragma once

#include <functional>

#include "platform/sdl/sdl_options.hpp"

namespace chitayka {

class Engine;

// Sets the game up for the window: true when its first screen is loaded.
using GameSetUp = std::function<bool(Engine&)>;

// Opens the window, the stored settings and the engine, lets `setUp` register the
// screens and load the first one, then runs frames until the window closes.
// The exit status: 0 after a normal end (or a saved screenshot), 1 when the
// window or the screenshot failed, 2 when the game could not be set up.
int runWindow(const SdlOptions& options, const GameSetUp& setUp);

}  // namespace chitayka
