// The game catalogue is the one table of the app's screens: the screen list, the
// menu's wagons and sun, the information cards and the classes each layout needs
// must agree with its rows, so that a new row is checked here as it is written.
#include <algorithm>

#include "menu/game_cards.hpp"
#include "menu_fixture.hpp"
#include "platform/layout/layout_loader.hpp"
#include "shell/game_catalogue.hpp"
#include "shell/register_shell.hpp"
#include "shell/screen_list.hpp"

namespace chitayka {
namespace {

using testing::kClick;
using testing::MenuFixture;

// What a child presses on the menu to reach `entry`, as a script names it.
std::string menuTarget(const CatalogueEntry& entry)
{
    if (entry.menuTrigger.kind == MenuTrigger::Kind::Sun) return "@sunButton/Sun";
    if (entry.menuTrigger.kind == MenuTrigger::Kind::Button) return std::string("@") + entry.menuTrigger.buttonField;
    return std::string("@") + entry.menuTrigger.wagonField;
}

// Runs with the shell's classes and only those that one row of the catalogue registers.
class Catalogue : public testing::ScreenFixture {
protected:
    Catalogue() : ScreenFixture({.screen = "", .seed = 1, .firstFrame = false}) {}

    const CatalogueEntry* row = nullptr;

    bool openFirstScreen(const std::string& screen) override
    {
        ComponentRegistry& registry = engine->screens().loader().registry();
        registerShellClasses(registry);
        row->registerClasses(registry);
        engine->screens().setScreenList(screenListNames());
        return engine->screens().loadNow(screen);
    }
};

// Each screen is loaded with the shell's classes and only those its own row
// registers, and stands at its row's place in the loader's screen list.
TEST_F(Catalogue, EachRowsClassesLoadItsScreenAtItsPlaceInTheList)
{
    std::span<const CatalogueEntry> catalogue = gameCatalogue();
    ASSERT_FALSE(catalogue.empty());
    EXPECT_STREQ(catalogue.front().screen, "Menu") << "the app starts on the menu";
    for (size_t place = 0; place < catalogue.size(); ++place) {
        const CatalogueEntry& entry = catalogue[place];
        ASSERT_NE(entry.registerClasses, nullptr) << entry.screen;
        row = &entry;
        ASSERT_NO_FATAL_FAILURE(launch(entry.screen)) << entry.screen;
        EXPECT_NE(engine->screens().controller(), nullptr) << entry.screen;
        EXPECT_EQ(engine->screens().currentPosition(), static_cast<int>(place)) << entry.screen;
    }
}

class CatalogueOnTheMenu : public MenuFixture {
protected:
    // Long enough for the train and the sun to have come to rest.
    CatalogueOnTheMenu() { advance(8); }

    std::string textOf(const std::string& target) const { return at(target).findInSubtree<Text>()->text; }
};

// Menu.json binds each wagon of the train to one row's field, and no wagon is left over.
TEST_F(CatalogueOnTheMenu, EveryWagonOfTheTrainIsTheWagonOfOneRow)
{
    std::vector<Button*> trainButtons;
    menu().train->node().collectInSubtree<Button>(trainButtons, false);
    size_t wagons = 0;
    for (const CatalogueEntry& entry : gameCatalogue()) {
        if (entry.menuTrigger.kind != MenuTrigger::Kind::Wagon) continue;
        ++wagons;
        Button* wagon = menu().wagon(entry.menuTrigger.wagonField);
        ASSERT_NE(wagon, nullptr) << "Menu.json binds no wagon to \"" << entry.menuTrigger.wagonField << '"';
        EXPECT_EQ(menu().boundNode(entry.menuTrigger.wagonField).get(), &wagon->node()) << "scripts reach it by name";
        EXPECT_NE(std::find(trainButtons.begin(), trainButtons.end(), wagon), trainButtons.end()) << entry.screen << ": not on the train";
    }
    EXPECT_EQ(trainButtons.size(), wagons) << "a wagon on the train that no row leads from";
}

// Each row's wagon or sun plays one click (the sun two at once), waves the row's
// farewell if it has one and loads the row's screen 1.5 s later, or at once without.
TEST_F(CatalogueOnTheMenu, EachRowsMenuTriggerLeadsToItsScreen)
{
    for (const CatalogueEntry& entry : gameCatalogue()) {
        if (entry.menuTrigger.kind == MenuTrigger::Kind::None) continue;
        SCOPED_TRACE(entry.screen);
        launch();
        advance(8);
        Ref<Animator> train = menu().train;
        double pressed = engine->time() + 2 * kFrame;  // a tap is a press and, a frame later, the release
        std::string printed = play("tap " + menuTarget(entry) + "\n");
        // A game that loads at once has taken the train away by now; its timing shows that it did not wave.
        if (entry.farewell) {
            ASSERT_TRUE(train) << "the menu left before its wave";
            EXPECT_EQ(train->triggerCount(entry.farewell), 1);
        } else if (train) {
            EXPECT_EQ(train->lastTrigger(), "");
        }
        printed += play("wait 2\n");
        std::vector<std::string> requests = screenRequests(printed);
        ASSERT_FALSE(requests.empty()) << printed;
        EXPECT_EQ(requests.front(), stamp(pressed + (entry.farewell ? 1.5 : 0)) + " " + entry.screen);
        std::vector<std::pair<double, int>> heard = playsOf(kClick);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(stamp(heard[0].first), stamp(pressed));
        EXPECT_EQ(heard[0].second, entry.menuTrigger.kind == MenuTrigger::Kind::Sun ? 2 : 1);
    }
}

// The information panel has one card for each row with one, at the card's place.
TEST_F(CatalogueOnTheMenu, TheInformationPanelShowsEachRowsCardInItsPlace)
{
    size_t cards = 0;
    for (const CatalogueEntry& entry : gameCatalogue()) {
        if (!entry.card) continue;
        ++cards;
        SCOPED_TRACE(entry.screen);
        const GameCard& card = *entry.card;
        std::string shortFace = "@InfoPanel/PanelShort/HolderPanel/#" + std::to_string(card.place);
        std::string longFace = "@InfoPanel/PanelLong/HolderPanel/#" + std::to_string(card.place);
        EXPECT_EQ(textOf(shortFace + "/HeaderText"), card.header);
        EXPECT_EQ(textOf(longFace + "/HeaderText"), card.header);
        EXPECT_EQ(textOf(longFace + "/FullInfoText"), card.fullInfo);
        std::vector<std::string> labels = splitHighlights(card.highlightLabels);
        ASSERT_EQ(at(shortFace + "/HighlightsPanel").childCount(), labels.size());
        for (size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(textOf(shortFace + "/HighlightsPanel/#" + std::to_string(i) + "/ShortHighlight"), labels[i]);
    }
    EXPECT_EQ(at("@InfoPanel/PanelShort/HolderPanel").childCount(), cards);
    EXPECT_EQ(at("@InfoPanel/PanelLong/HolderPanel").childCount(), cards);
}

}  // namespace
}  // namespace chitayka
