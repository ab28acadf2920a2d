#include "app/game_setup.hpp"

#include "app/game_registry.hpp"
#include "platform/engine.hpp"
#include "platform/layout_loader.hpp"

namespace chitayka {

namespace {

// The screens in their fixed order; the end panel's titles follow it.
const std::vector<std::string> kScreenList{"Menu", "Letters", "FindWord", "ExcessWord", "MakeWord", "FindImage", "Taxi"};

std::string defaultFirstScreen(Engine& engine)
{
    // Until the menu is built, the engine's demo screen stands in for it.
    return engine.screens().hasLayout("Menu") ? "Menu" : "Demo";
}

}  // namespace

bool setUpGame(Engine& engine, const std::string& firstScreen)
{
    registerGameClasses(engine.screens().loader().registry());
    engine.screens().setScreenList(kScreenList);
    return engine.screens().loadNow(firstScreen.empty() ? defaultFirstScreen(engine) : firstScreen);
}

}  // namespace chitayka
