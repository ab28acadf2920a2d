#pragma once

#include <string>

namespace chitayka {

class Engine;

// Teaches the engine the game's classes and screen list, then loads the first
// screen (the menu unless `firstScreen` names another screen of the list). False when
// it can't be loaded, or is no screen of the list.
bool setUpGame(Engine& engine, const std::string& firstScreen);

}  // namespace chitayka
