#pragma once

#include <string>

namespace chitayka {

class Engine;

// Teaches the engine the game's classes and screen list, then loads the first
// screen (the menu unless `firstScreen` names another). False when it can't be loaded.
bool setUpGame(Engine& engine, const std::string& firstScreen);

}  // namespace chitayka
