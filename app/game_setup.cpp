/*
 * Prepares an engine to play. The classes and the screen list go in first, because loading the
 * first layout depends on them, and then the start screen is opened. Both setup overloads pass the
 * name through firstScreenOf, so a caller may hand over an empty one.
 */
#include "app/game_setup.hpp"

#include <algorithm>

#include "app/game_registry.hpp"
#include "platform/engine.hpp"
#include "shell/game_catalogue.hpp"
#include "shell/screen_list.hpp"

namespace chitayka {

namespace {

void teachGame(Engine& engine)
{
    registerGameClasses(engine.screens().loader().registry());
    engine.screens().setScreenList(screenListNames());
}

}  // namespace

bool setUpGame(Engine& engine, const std::string& firstScreen)
{
    teachGame(engine);
    return engine.screens().startOn(firstScreenOf(firstScreen));
}

bool setUpGame(Engine& engine, const std::string& firstScreen, std::optional<LoadedLayout> loadedAhead)
{
    teachGame(engine);
    return engine.screens().startOn(firstScreenOf(firstScreen), std::move(loadedAhead));
}

std::string firstScreenOf(const std::string& firstScreen)
{
    // The default is whichever row stands first in the catalogue, so Menu has to stay at its top.
    return firstScreen.empty() ? gameCatalogue().front().screen : firstScreen;
}

bool isScreenOfTheGame(const std::string& screen)
{
    std::vector<std::string> names = screenListNames();
    return std::find(names.begin(), names.end(), screen) != names.end();
}

}  // namespace chitayka
