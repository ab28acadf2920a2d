#pragma once

#include <optional>
#include <string>

#include "platform/layout/layout_loader.hpp"

namespace chitayka {

class Engine;

// Teaches the engine the game's classes and screen list, then loads the first
// screen (the menu unless `firstScreen` names another screen of the list). False when
// it can't be loaded, or is no screen of the list.
bool setUpGame(Engine& engine, const std::string& firstScreen);
// The same with the first screen's layout loaded already (see Screens::startOn): that of
// the screen firstScreenOf(firstScreen), nullopt when its file is missing.
bool setUpGame(Engine& engine, const std::string& firstScreen, std::optional<LoadedLayout> loadedAhead);

// The screen a run starts on: `firstScreen`, or the menu when it names none.
std::string firstScreenOf(const std::string& firstScreen);
// Whether `screen` is one of the game's screens, which a run may start on.
bool isScreenOfTheGame(const std::string& screen);

}  // namespace chitayka
