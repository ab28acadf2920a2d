/*
 * Takes a key and a menu reference from the layout, and at start hooks the node's own button to
 * them.
 */
#include "menu/other_game_button.hpp"

#include "menu/menu_script.hpp"
#include "platform/scene/field_binder.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

void OtherGameButton::bindFields(FieldBinder& binder)
{
    binder.string("gameName", gameName);
    binder.component("menu", menu);
}

void OtherGameButton::onStart()
{
    auto* button = node().get<Button>();
    if (!button) return;
    // The menu is held weakly, as it may go first.
    button->addListener(whileAlive([this] {
        if (MenuScript* script = menu.get()) {
            script->playButtonClick();
            // A key that the menu's table lacks opens nothing and is only logged.
            script->gotoMarketOrPlayStore(gameName);
        }
    }));
}

}  // namespace chitayka
