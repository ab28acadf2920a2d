#include "app/game_setup.hpp"

#include "app/game_registry.hpp"
#include "platform/engine.hpp"
#include "platform/layout/layout_loader.hpp"

namespace chitayka {

namespace {

// The screens in their fixed order; the end panel's titles follow it.
const std::vector<std::string> kScreenList{"Menu", "Letters", "FindWord", "ExcessWord", "MakeWord", "FindImage", "Taxi"};

}  // namespace

bool setUpGame(Engine& engine, const std::string& firstScreen)
{
    registerGameClasses(engine.screens().loader().registry());
    engine.screens().setScreenList(kScreenList);
    return engine.screens().loadNow(firstScreen.empty() ? kScreenList.front() : firstScreen);
}

}  // namespace chitayka
