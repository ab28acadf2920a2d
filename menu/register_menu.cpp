/*
 * Makes the menu's two component types known to the registry, each under its class name as a
 * string.
 */
#include "menu/register_menu.hpp"

#include "menu/menu_script.hpp"
#include "menu/other_game_button.hpp"
#include "platform/scene/component_registry.hpp"

namespace chitayka {

void registerMenuClasses(ComponentRegistry& registry)
{
    registry.add<MenuScript>("MenuScript");
    registry.add<OtherGameButton>("OtherGameButton");
}

}  // namespace chitayka
