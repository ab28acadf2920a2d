// The information panel, as a parent reads it: six games, each a card with a
// short face and a long one, stepped through with the arrows.
#include "menu_fixture.hpp"

namespace chitayka {
namespace {

using testing::kClick;
using testing::MenuFixture;

constexpr int kGames = 6;
// In the order of the cards in the layout: a name's index here is the game number that shortFace
// and longFace take.
const char* const kHeaders[kGames] = {"Узнавайка",      "Составляйка", "Убирайка",
                                      "Собирайка игра", "Догоняйка",   "Солнышко игра"};

class InfoPanel : public MenuFixture {
protected:
    // By 8 s the first entrance of the train, which takes seven, is over and the menu is at rest.
    InfoPanel() { advance(8); }

    // Cards are picked by their place among the holder's children, so a reordered layout changes
    // which game a number means.
    static std::string shortFace(int game) { return "@InfoPanel/PanelShort/HolderPanel/#" + std::to_string(game); }
    static std::string longFace(int game) { return "@InfoPanel/PanelLong/HolderPanel/#" + std::to_string(game); }
    static std::string highlight(int game, int i) { return shortFace(game) + "/HighlightsPanel/#" + std::to_string(i); }
    std::string textOf(const std::string& target) const { return at(target).findInSubtree<Text>()->text; }

    // Opens the panel and waits out the pause of touches that comes with it.
    void open() { play("tap @InfoButton\nwait 1.5\n"); }
    // Steps and waits out the pause of touches after each step.
    void step(const char* arrow, int times)
    {
        for (int i = 0; i < times; ++i) play(std::string("tap @InfoPanel/") + arrow + "\nwait 1\n");
    }
    bool arrowLive(const char* arrow) const
    {
        // The button's own flag; groupStateOf is what tells whether the groups around it let it
        // answer.
        return at(std::string("@InfoPanel/") + arrow).get<Button>()->interactable;
    }
    // The game whose faces stand fully shown; -1 when not exactly one does.
    int shownGame() const
    {
        // Both faces of a card must have an alpha of exactly 1, so a card in mid-fade does not
        // count. Turning goes by angle and not by alpha, so the answer is the same whichever face
        // is towards the reader.
        int shown = -1;
        for (int game = 0; game < kGames; ++game)
            if (alphaOf(shortFace(game)) == 1.0f && alphaOf(longFace(game)) == 1.0f) {
                // A second fully shown game, as when the old card was not hidden, makes the answer
                // -1 rather than the first one found.
                if (shown != -1) return -1;
                shown = game;
            }
        return shown;
    }
};

TEST_F(InfoPanel, OpensOnTheFirstGameWithItsHighlightsAsWritten)
{
    open();
    EXPECT_EQ(alphaOf("@InfoPanel"), 1.0f);
    EXPECT_EQ(shownGame(), 0);
    EXPECT_EQ(textOf(shortFace(0) + "/HeaderText"), "Узнавайка");
    const char* labels[] = {"Слух:", "Зрение:", "Мышление:"};
    const char* phrases[] = {" аудиовосприятие ", " зрительная память ", " синтез информации "};
    ASSERT_EQ(at(shortFace(0) + "/HighlightsPanel").childCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(textOf(highlight(0, i) + "/ShortHighlight"), labels[i]);
        EXPECT_EQ(textOf(highlight(0, i) + "/TextHightlight"), phrases[i]) << "the blanks stay";
    }
    EXPECT_FALSE(arrowLive("PrevLevel"));
    EXPECT_TRUE(arrowLive("NextLevel"));
}

TEST_F(InfoPanel, TheHighlightsPopInOneByOneAfterASecond)
{
    // open() would not do here: its wait of 1.5 s runs past all three starts, at 1, 1.2 and 1.4 s.
    play("tap @InfoButton\n");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(alphaOf(highlight(0, i)), 0.0f);
    // Each fades in over 0.5 s, starting 1 s after the press and then every 0.2 s.
    advance(1.0 + kFrame);
    EXPECT_GT(alphaOf(highlight(0, 0)), 0.0f);
    EXPECT_EQ(alphaOf(highlight(0, 1)), 0.0f);
    advance(0.2);
    EXPECT_GT(alphaOf(highlight(0, 1)), 0.0f);
    EXPECT_EQ(alphaOf(highlight(0, 2)), 0.0f);
    advance(0.2);
    EXPECT_GT(alphaOf(highlight(0, 2)), 0.0f);
    // This brings the clock to 1.9 s less one frame: the first two fades ended at 1.5 and 1.7 s,
    // while the third, begun at 1.4 s, is one frame short of its end.
    advance(0.5 - 2 * kFrame);
    EXPECT_EQ(alphaOf(highlight(0, 0)), 1.0f);
    EXPECT_EQ(alphaOf(highlight(0, 1)), 1.0f);
    EXPECT_LT(alphaOf(highlight(0, 2)), 1.0f);
    advance(0.2);
    EXPECT_EQ(alphaOf(highlight(0, 2)), 1.0f);
}

TEST_F(InfoPanel, StepsToTheLastGameAndBackWithTheArrowsInertAtTheEnds)
{
    open();
    for (int game = 1; game < kGames; ++game) {
        step("NextLevel", 1);
        EXPECT_EQ(shownGame(), game);
        EXPECT_EQ(menu().currentShortPanelShown, game);
    }
    EXPECT_EQ(textOf(shortFace(5) + "/HeaderText"), "Солнышко игра");
    EXPECT_FALSE(arrowLive("NextLevel"));
    EXPECT_TRUE(arrowLive("PrevLevel"));

    // Forgets the clicks of the steps so far, so that a sound found below can only come from the
    // tap on the inert arrow.
    backend.clearRecords();
    step("NextLevel", 1);
    EXPECT_EQ(shownGame(), 5) << "an inert arrow does nothing";
    EXPECT_TRUE(backend.plays().empty()) << "not even the click";

    for (int game = 4; game >= 0; --game) {
        step("PrevLevel", 1);
        EXPECT_EQ(shownGame(), game);
    }
    EXPECT_FALSE(arrowLive("PrevLevel"));
    EXPECT_TRUE(arrowLive("NextLevel"));
    backend.clearRecords();
    step("PrevLevel", 1);
    EXPECT_EQ(shownGame(), 0);
    EXPECT_TRUE(backend.plays().empty());
}

// Alpha cannot tell this, as the long face keeps an alpha of 1 while turned away, so the test
// counts what reached the display list. Both faces carry the same header: a count of 2 would mean
// that the hidden one was drawn too.
TEST_F(InfoPanel, TheLongFaceTurnedEdgeOnDrawsNothing)
{
    open();
    int headers = 0, paragraphs = 0;
    for (const DrawItem& item : backend.lastFrame().items) {
        headers += item.text == "Узнавайка";
        // rfind from position 0 can match only at the start, so this tests for a prefix.
        paragraphs += item.text.rfind("Ваш ребенок слушает", 0) == 0;
    }
    EXPECT_EQ(headers, 1) << "the short face's, not the long one's";
    EXPECT_EQ(paragraphs, 0);
}

TEST_F(InfoPanel, EachGameHasItsNameOnBothFaces)
{
    for (int game = 0; game < kGames; ++game) {
        EXPECT_EQ(textOf(shortFace(game) + "/HeaderText"), kHeaders[game]);
        EXPECT_EQ(textOf(longFace(game) + "/HeaderText"), kHeaders[game]);
        EXPECT_EQ(at(shortFace(game) + "/HighlightsPanel").childCount(), 3u);
    }
}

TEST_F(InfoPanel, TurningToTheLongFaceAndSteppingShowsTheNextGamesLongText)
{
    open();
    play("tap " + shortFace(0) + "/ButtonToLong\nwait 0.5\n");
    // At 90 degrees a face stands edge-on, at 0 it faces the reader. The turn is on the holders
    // common to the six games, so the step below keeps the long side up.
    EXPECT_EQ(at("@InfoPanel/PanelShort").localEuler().y, 90.0f);
    EXPECT_EQ(at("@InfoPanel/PanelLong").localEuler().y, 0.0f);
    step("NextLevel", 1);
    EXPECT_EQ(shownGame(), 1);
    EXPECT_EQ(textOf(longFace(1) + "/FullInfoText"),
              "Ваш ребенок составляет 3 слова из предложенных  слогов в первом уровне. Второй уровень сложнее - "
              "здесь предлагается собрать 6 слов.")
        << "with both blanks before \"слогов\"";

    // Back to the short face: the long one turns away more slowly, and touches are not paused.
    play("tap " + longFace(1) + "/ButtonToShort\nwait 0.5\n");
    EXPECT_EQ(at("@InfoPanel/PanelShort").localEuler().y, 0.0f);
    EXPECT_GT(at("@InfoPanel/PanelLong").localEuler().y, 0.0f);
    EXPECT_LT(at("@InfoPanel/PanelLong").localEuler().y, 90.0f);
    EXPECT_TRUE(menu().inputHolder->enabled());
}

TEST_F(InfoPanel, ReopensOnTheGameItWasClosedOnWithoutReplayingItsHighlights)
{
    open();
    step("NextLevel", 3);
    play("tap @InfoPanel/CloseButton\nwait 1.5\n");
    EXPECT_EQ(alphaOf("@InfoPanel"), 0.0f);
    EXPECT_EQ(at("@InfoPanel").localScale().x, 0.0f);

    play("tap @InfoButton\n");
    EXPECT_EQ(shownGame(), 3);
    // The pop-in runs on the first game's card, hidden behind; the shown card's highlights stay.
    EXPECT_EQ(alphaOf(highlight(0, 0)), 0.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(alphaOf(highlight(3, i)), 1.0f);
}

TEST_F(InfoPanel, TouchesWaitWhileThePanelOpensAndTheMenuStaysInertBehindIt)
{
    std::string printed = play("tap @InfoButton\nwait 0.5\ntap @InfoPanel/NextLevel\n");
    EXPECT_EQ(menu().currentShortPanelShown, 0) << "a tap during the opening is ignored";
    // playsOf has one entry for each moment with a click: one entry means that only the tap on the
    // info button was heard.
    EXPECT_EQ(playsOf(kClick).size(), 1u) << printed;
    // This goes past the pause of touches, so what keeps the menu inert in the checks below is the
    // state of its groups.
    advance(1.5);
    EXPECT_FALSE(groupStateOf(at("@letters")).interactable);
    EXPECT_FALSE(groupStateOf(at("@exitButton")).interactable);
    EXPECT_EQ(alphaOf("@TrainObject"), 0.0f);
    EXPECT_EQ(alphaOf("@SunObject"), 0.0f);
    EXPECT_EQ(alphaOf("@menuButtonsHolder"), 0.0f);
}

}  // namespace
}  // namespace chitayka
