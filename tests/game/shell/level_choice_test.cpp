// The level choice of every screen that has one, played from its packaged layout:
// two quick presses open one level, and back brings both buttons home to work again.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/pictures/pictures_fixture.hpp"
#include "games/pictures/find_image_script.hpp"
#include "games/syllables/letters_script.hpp"
#include "games/wordgames/findword/find_word_script.hpp"
#include "shell/game_controller.hpp"

namespace chitayka {
namespace {

using testing::kClick;

// What a screen's level choice is made of, found on its controller.
struct LevelChoice {
    Button* left = nullptr;  // opens level 1
    Button* right = nullptr;  // opens level 2
    Node* choicePanel = nullptr;
    std::vector<Node*> levelPanels;
    // The level open and shown now: 1 or 2, or 0 for none.
    std::function<int()> openLevel;
};

struct LevelChoiceScreen {
    const char* screen;
    std::function<LevelChoice(Behaviour&)> choiceOf;
};

bool shownAtRest(const Node& panel)
{
    return panel.localScale().x == 1 && panel.get<PanelGroup>()->alpha == 1;
}

// The two find games: one panel a level.
template <class Script>
LevelChoice findGameChoice(Behaviour& controller)
{
    auto& game = dynamic_cast<Script&>(controller);
    Node* level1 = game.level1Panel.get();
    Node* level2 = game.level2Panel.get();
    return {game.level1Button.get(), game.level2Button.get(), game.levelChoosePanel.get(), {level1, level2},
            [level1, level2] { return shownAtRest(*level1) ? 1 : shownAtRest(*level2) ? 2 : 0; }};
}

// The syllables game: one board for both kinds of syllable, АБ on the left, БА on the right.
LevelChoice syllablesChoice(Behaviour& controller)
{
    auto& game = dynamic_cast<LettersScript&>(controller);
    Node* board = game.lettersPanel.get();
    Ref<LettersScript> script(&game);
    return {game.Vowel_Consonant.get(), game.Consonant_Vowel.get(), game.levelChoosePanel.get(), {board},
            [board, script] { return script && shownAtRest(*board) ? script->_mode : 0; }};
}

void PrintTo(const LevelChoiceScreen& screen, std::ostream* out) { *out << screen.screen; }

const LevelChoiceScreen kScreens[] = {
    {"Letters", syllablesChoice},
    {"FindWord", findGameChoice<FindWordScript>},
    {"FindImage", findGameChoice<FindImageScript>},
};

class LevelChoiceTest : public testing::PicturesScreen<Behaviour>,
                        public ::testing::WithParamInterface<LevelChoiceScreen> {
protected:
    static constexpr double kOpening = 2;  // buttons away, the panel landed
    static constexpr double kClosing = 2;

    LevelChoice choice;

    void SetUp() override
    {
        launch(GetParam().screen);
        choice = GetParam().choiceOf(game());
    }
    Button* button(int level) const { return level == 1 ? choice.left : choice.right; }
    void back()
    {
        tap(dynamic_cast<GameController&>(game()).backKeyButton());
        advance(kClosing);
    }
    int clicksSince(size_t from) const
    {
        int clicks = 0;
        for (const std::string& clip : heardSince(from)) clicks += clip == kClick;
        return clicks;
    }

    // Exactly `level` open: its panel shown and every other level panel shrunk away unseen.
    void expectOnlyOpen(int level) const
    {
        EXPECT_EQ(choice.openLevel(), level);
        int grown = 0;
        for (Node* panel : choice.levelPanels) grown += panel->localScale().x > 0;
        EXPECT_EQ(grown, 1) << "a level panel grown under the one shown";
        EXPECT_FLOAT_EQ(drawnAlpha(*choice.choicePanel), 0);
    }
    void expectTheChoiceBack() const
    {
        EXPECT_EQ(choice.openLevel(), 0);
        for (Node* panel : choice.levelPanels) {
            EXPECT_FLOAT_EQ(panel->localScale().x, 0) << panel->name();
            EXPECT_FLOAT_EQ(drawnAlpha(*panel), 0) << panel->name();
        }
        EXPECT_FLOAT_EQ(drawnAlpha(*choice.choicePanel), 1);
        EXPECT_FLOAT_EQ(choice.left->node().localPosition().x, -256);
        EXPECT_FLOAT_EQ(choice.right->node().localPosition().x, 256);
        EXPECT_TRUE(live(choice.left->node()));
        EXPECT_TRUE(live(choice.right->node()));
    }
};

TEST_P(LevelChoiceTest, TwoQuickPressesOpenOneLevelAndBackBringsBothButtonsBack)
{
    for (int first : {1, 2}) {
        SCOPED_TRACE(first);
        int second = 3 - first;
        size_t before = heardSoFar();
        tap(button(first));
        advance(0.1);
        tap(button(second));
        advance(kOpening);
        EXPECT_EQ(clicksSince(before), 1) << "the second press is not taken";
        expectOnlyOpen(first);

        back();
        expectTheChoiceBack();

        // The button pressed too late works now, as the first one does after it.
        for (int level : {second, first}) {
            tap(button(level));
            advance(kOpening);
            expectOnlyOpen(level);
            back();
            expectTheChoiceBack();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreenWithALevelChoice, LevelChoiceTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<LevelChoiceScreen>& info) {
                             return std::string(info.param.screen);
                         });

}  // namespace
}  // namespace chitayka
