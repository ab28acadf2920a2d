#pragma once

#include <functional>
#include <string>

#include "platform/desktop/layout_ahead.hpp"
#include "platform/sdl/sdl_options.hpp"

namespace chitayka {

class Engine;

// The first screen's layout, read and built on a thread of its own while the window opens.
struct FirstLayout {
    std::string file;  // "layouts/Menu.json"; empty: none is loaded ahead
    LayoutAhead::TeachClasses teachClasses;  // the classes it may name
};

// Sets the game up for the window: true when its first screen is loaded. `firstLayout`
// holds that screen's layout, loaded ahead as FirstLayout asked.
using GameSetUp = std::function<bool(Engine&, LayoutAhead& firstLayout)>;

// Opens the window, the stored settings and the engine, lets `setUp` register the
// screens and load the first one, then runs frames until the window closes.
// The exit status: 0 after a normal end (or a saved screenshot), 1 when the
// window or the screenshot failed, 2 when the game could not be set up.
int runWindow(const SdlOptions& options, const FirstLayout& first, const GameSetUp& setUp);

}  // namespace chitayka
