// The two side panels that lead out of the app to the store: rate this app, and
// the maker's other apps.
#include "menu/menu_script.hpp"

#include <string_view>

#include "platform/engine.hpp"

namespace chitayka {

namespace {

Button* buttonAt(const NodeRef& panel, std::string_view path)
{
    Node* found = panel ? panel->find(path) : nullptr;
    return found ? found->get<Button>() : nullptr;
}

}  // namespace

void MenuScript::SetupRateUsPanel()
{
    if (RateUsButton)
        RateUsButton->addListener(whileAlive([this] {
            if (RateUsPanel) openSidePanel(*RateUsPanel);
        }));
    for (const char* closer : {"CloseButton", "Panel/Close"})
        if (Button* close = buttonAt(RateUsPanel, closer))
            close->addListener(whileAlive([this] {
                if (RateUsPanel) closeSidePanel(*RateUsPanel);
            }));
    if (Button* rate = buttonAt(RateUsPanel, "Panel/GoToRate"))
        rate->addListener(whileAlive([this] {
            playButtonClick();
            engine().log("переходим на маркет");
            openStoreLink(storeLinks.appStoreId);
        }));
}

void MenuScript::setUpOtherGamesPanel()
{
    if (otherGamesButton)
        otherGamesButton->addListener(whileAlive([this] {
            if (otherGamesPanel) openSidePanel(*otherGamesPanel);
        }));
    if (Button* close = buttonAt(otherGamesPanel, "CloseButton"))
        close->addListener(whileAlive([this] {
            if (otherGamesPanel) closeSidePanel(*otherGamesPanel);
        }));
}

void MenuScript::gotoMarketOrPlayStore(const std::string& gameName)
{
    // The key only picks an entry: nothing a button passes ever becomes part of a link.
    if (const OtherApp* app = storeLinks.find(gameName)) {
        openStoreLink(app->storeId);
        engine().log("opening url");
        return;
    }
    engine().log("nothing url");
}

void MenuScript::openStoreLink(const std::string& storeId) { engine().backend().openUrl(storeLink(storeId)); }

}  // namespace chitayka
