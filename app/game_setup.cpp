#include "app/game_setup.hpp"

#include "app/game_registry.hpp"
#include "platform/engine.hpp"
#include "platform/layout/layout_loader.hpp"
#include "shell/game_catalogue.hpp"
#include "shell/screen_list.hpp"

namespace chitayka {

bool setUpGame(Engine& engine, const std::string& firstScreen)
{
    registerGameClasses(engine.screens().loader().registry());
    engine.screens().setScreenList(screenListNames());
    return engine.screens().startOn(firstScreen.empty() ? gameCatalogue().front().screen : firstScreen);
}

}  // namespace chitayka
