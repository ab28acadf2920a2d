// The back key presses the screen's back button whatever level it stands at, with
// its click; over the end panel it takes the end panel's own way to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "letters_fixture.hpp"

namespace chitayka {
namespace {

using testing::kClick;

// Listed in the order goTo() passes through them.
enum class Place { ModeChoice, Board, Player, EndPanel };

struct BackKeyCase {
    const char* name;
    Place from;
    const char* screenAfter;
    // On "Letters": the panel shown after the key; the player is closed.
    const char* panelShown;
    std::vector<std::string> heard;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const BackKeyCase& c, std::ostream* out) { *out << c.name; }

class LettersBackKey : public testing::LettersScreen, public ::testing::WithParamInterface<BackKeyCase> {
protected:
    // The key is only queued; the frame that follows is what delivers it.
    void pressBackKey()
    {
        engine->queueKey({KeyEvent::Key::Back, {}});
        frame();
    }
    // Each place is reached through the ones before it: a mode press for the board, then a
    // consonant and 3 s for the running player, then the end panel on top with 0.6 s to appear.
    // The early returns stop at the place asked for.
    void goTo(Place place)
    {
        if (place == Place::ModeChoice) return;
        chooseMode(kConsonantVowel);
        if (place == Place::Board) return;
        pressConsonant("Б");
        advance(3);
        if (place == Place::Player) return;
        ASSERT_NE(game().singleton->createAndShowEndPanel(), nullptr);
        advance(0.6);
    }
    // Knows two names only: anything but "lettersPanel" is read as the mode choice panel.
    float alphaOf(const char* panel) const
    {
        const NodeRef& node = std::string(panel) == "lettersPanel" ? game().lettersPanel : game().levelChoosePanel;
        return node->get<PanelGroup>()->alpha;
    }
    bool playerOpen() const { return game().workerLettersPanel->localScale().y > 0.01f; }
};

TEST_P(LettersBackKey, GoesOneLevelDownAsATapOnTheBackButtonDoes)
{
    const BackKeyCase& c = GetParam();
    goTo(c.from);
    size_t before = heardSoFar();
    pressBackKey();
    EXPECT_EQ(heardSince(before), c.heard);
    // Counted anew after the key, so the key's own click does not spoil the check for silence
    // below.
    before = heardSoFar();
    advance(2);
    ASSERT_EQ(engine->screens().currentName(), c.screenAfter);
    // On the menu there is no Letters controller, so the panels below can be read only while that
    // screen is still open.
    if (std::string(c.screenAfter) != "Letters") return;
    EXPECT_TRUE(heardSince(before).empty()) << "a running player has stopped";
    const char* hidden = std::string(c.panelShown) == "lettersPanel" ? "levelChoosePanel" : "lettersPanel";
    EXPECT_FLOAT_EQ(alphaOf(c.panelShown), 1);
    EXPECT_FLOAT_EQ(alphaOf(hidden), 0);
    EXPECT_FALSE(playerOpen());
}

// The names end up in the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, LettersBackKey,
    ::testing::Values(BackKeyCase{"Level0ModeChoiceToTheMenu", Place::ModeChoice, "Menu", "", {kClick}},
                      BackKeyCase{"Level1BoardToTheModeChoice", Place::Board, "Letters", "levelChoosePanel", {kClick}},
                      BackKeyCase{"Level2PlayerToTheBoard", Place::Player, "Letters", "lettersPanel", {kClick}},
                      // The end panel's buttons change the screen without a click.
                      BackKeyCase{"EndPanelToTheMenu", Place::EndPanel, "Menu", "", {}}),
    [](const ::testing::TestParamInfo<BackKeyCase>& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture: there is no case here, so GetParam() must not be
// called. The first key closes the player and the second leaves the board, both within "Letters";
// the third reaches the menu.
TEST_F(LettersBackKey, WalksFromThePlayerBackToTheMenu)
{
    goTo(Place::Player);
    for (const char* screen : {"Letters", "Letters", "Menu"}) {
        pressBackKey();
        advance(1.6);
        EXPECT_EQ(engine->screens().currentName(), screen);
    }
}

}  // namespace
}  // namespace chitayka
