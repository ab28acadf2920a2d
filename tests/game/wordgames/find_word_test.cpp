// The find-word game played through real drags on its packaged layout.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "find_word_fixture.hpp"
#include "games/wordgames/findword/word_parts.hpp"
#include "games/wordgames/word_colours.hpp"

namespace chitayka {
namespace {

using testing::coloured;
using testing::kClick;
using testing::kRight;
using testing::kTile;
using testing::kWrong;

class FindWordTest : public testing::FindWordScreen {};

// The size and back() count bytes, not letters, yet the test holds for Cyrillic text: in UTF-8 no
// byte of a multi-byte letter equals '_'. A lone "_" is refused, so a part passes only when it has
// some text before its open side.
bool endsWithOpenSide(const std::string& part) { return part.size() > 1 && part.back() == '_'; }
bool startsWithOpenSide(const std::string& part) { return part.size() > 1 && part.front() == '_'; }

// Walks one right puzzle through its whole timeline: each word takes 0.2 s to judge, the sound
// comes at 3 x 0.2 = 0.6 s, and the next puzzle replaces this one a second later, at 1.6 s. The
// other level 1 tests lean on the same figures.
TEST_F(FindWordTest, ARightLevel1PuzzleTurnsGreenSoundsAfterSixTenthsAndMakesWayForNewWords)
{
    openLevel(1);
    for (const std::string& part : level1SlotTexts()) EXPECT_TRUE(endsWithOpenSide(part)) << part;
    for (const std::string& part : level1TileTexts()) EXPECT_TRUE(startsWithOpenSide(part)) << part;
    // The three words leave the list when the puzzle is dealt, not when it is solved, so the count
    // is already down by three before the first drag.
    EXPECT_EQ(game().words.size(), Constants::wordsFinder.size() - 3);
    EXPECT_FALSE(checkShown());

    std::vector<int> pairing = level1Pairing(3);
    ASSERT_EQ(pairing.size(), 3u);
    std::vector<std::string> joined;
    for (int s = 0; s < 3; ++s) {
        // Taken anew for each tile, so that the comparison below sees the sound of this one drop
        // only.
        size_t before = heardSoFar();
        // The expected join has to be worked out before the drag. Afterwards the slot shows the
        // joined word, and the tile has left its home cell, so level1Tile() can no longer reach it
        // there.
        joined.push_back(joinWordParts(textOf(level1Slot(s)), textOf(level1Tile(pairing[s]))));
        drag(level1Tile(pairing[s]), level1Slot(s));
        EXPECT_EQ(heardSince(before), std::vector<std::string>{kTile});
        EXPECT_EQ(textOf(level1Slot(s)), joined.back());
        EXPECT_EQ(checkShown(), s == 2) << "after " << s + 1 << " joins";
    }

    size_t before = heardSoFar();
    check();
    // Read after the tap has run its frames; the judgement times below are measured from here.
    const double pressed = now();
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    EXPECT_FALSE(checkShown());
    advance(0.2);
    EXPECT_TRUE(coloured(labelColour(level1Slot(0)), word_colours::kRight));
    EXPECT_FALSE(coloured(labelColour(level1Slot(1)), word_colours::kRight)) << "the next word waits its turn";
    advance(0.4);
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(coloured(labelColour(level1Slot(s)), word_colours::kRight)) << s;
        EXPECT_TRUE(coloured(level1Slot(s).child(1)->get<Image>()->color, word_colours::kWhite)) << "its star lights up";
        EXPECT_FALSE(revertShown(level1Slot(s)));
    }
    // whenHeard() may come back empty, so this must stop the test before the next line
    // dereferences it.
    ASSERT_TRUE(whenHeard(kRight, before));
    EXPECT_NEAR(*whenHeard(kRight, before), pressed + 0.6, 1e-6);

    // The sound came at 0.6 s, so this stops at 1.59 s with the old words still up; the next 0.02
    // s step crosses 1.6 s, where the new puzzle is dealt.
    advance(0.99);
    EXPECT_EQ(level1SlotTexts()[0], joined[0]) << "a second of the right words";
    advance(0.02);
    // Three words went to the first puzzle and three to the second.
    EXPECT_EQ(game().words.size(), Constants::wordsFinder.size() - 6);
    for (const std::string& part : level1SlotTexts()) EXPECT_TRUE(endsWithOpenSide(part)) << "a new puzzle: " << part;
    EXPECT_TRUE(coloured(labelColour(level1Slot(0)), word_colours::kWhite));
    EXPECT_FALSE(checkShown());
    EXPECT_EQ(game().setWordsCounter, 0);
}

TEST_F(FindWordTest, AWrongJoinTurnsRedAndTheCheckButtonBecomesTheNextButton)
{
    openLevel(1);
    // Exactly one listed join is wanted, so that both colours appear in one puzzle. Starting from
    // a right order, swapping two tiles normally gives it, but a swapped pair could happen to
    // spell listed words too; level1Pairing() then tries the other orders and returns an empty
    // vector if none fits.
    std::vector<int> pairing = level1Pairing(1);
    ASSERT_EQ(pairing.size(), 3u) << "some joining of these parts spells one word of the list";
    placeLevel1(pairing);
    std::vector<bool> listed;
    // The pairing tells how many joins are listed but not which ones, so the finished words are
    // looked up again to know the colour due on each slot.
    for (int s = 0; s < 3; ++s) listed.push_back(isListed(textOf(level1Slot(s))));

    size_t before = heardSoFar();
    check();
    const double pressed = now();
    advance(0.6);
    for (int s = 0; s < 3; ++s)
        EXPECT_TRUE(coloured(labelColour(level1Slot(s)), listed[s] ? word_colours::kRight : word_colours::kWrong))
            << textOf(level1Slot(s));
    ASSERT_TRUE(whenHeard(kWrong, before));
    EXPECT_NEAR(*whenHeard(kWrong, before), pressed + 0.6, 1e-6);
    // One wrong word makes the whole puzzle wrong: the word that was right earns its green but no
    // right sound.
    EXPECT_FALSE(whenHeard(kRight, before));

    // The next button: the back button's arrow turned to point onwards.
    ASSERT_TRUE(checkShown());
    // Check and next are one and the same button node, changed by picture and rotation. That is
    // why the test goes on pressing it through check(), and why both properties must be back to
    // normal at the end.
    Node& next = game().checkButton->node();
    EXPECT_EQ(next.get<Image>()->picture, game().backButton->node().get<Image>()->picture);
    EXPECT_FLOAT_EQ(next.localEuler().z, 180);
    std::vector<std::string> judged = level1SlotTexts();
    // Far longer than the one second after which a right puzzle moves on by itself.
    advance(5);
    EXPECT_EQ(level1SlotTexts(), judged) << "the words wait for the next button";

    before = heardSoFar();
    check();
    EXPECT_TRUE(heardSince(before).empty()) << "the next button makes no click";
    EXPECT_EQ(game().words.size(), Constants::wordsFinder.size() - 6) << "the wrong words are not offered again";
    for (const std::string& part : level1SlotTexts()) EXPECT_TRUE(endsWithOpenSide(part));
    EXPECT_FALSE(checkShown());
    EXPECT_EQ(game().checkButton->node().get<Image>()->picture.path, "UI/check");
    EXPECT_FLOAT_EQ(game().checkButton->node().localEuler().z, 0);
}

TEST_F(FindWordTest, TheCheckButtonShowsExactlyWhileEveryLevel1SlotIsFilled)
{
    openLevel(1);
    placeLevel1(level1Pairing(3));
    ASSERT_TRUE(checkShown());

    size_t before = heardSoFar();
    tap(*level1Slot(1).find("RevertButton"));
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kTile}) << "the game's sound, no click";
    EXPECT_FALSE(checkShown());
    EXPECT_EQ(game().setWordsCounter, 2);

    // The tile is back in its home cell, 5 units in on every side, and may be carried again.
    Node* home = nullptr;
    // Which tile came back depends on the pairing, so it is searched for. The other two tiles
    // still sit in their slots and their home cells are empty, hence the child count is tested
    // before child(0) is asked for.
    for (int i = 0; i < 3; ++i)
        if (level1Home(i).childCount() == 1 && level1Home(i).child(0)->activeSelf()) home = &level1Home(i);
    ASSERT_NE(home, nullptr);
    Node& tile = *home->child(0);
    EXPECT_EQ(tile.rect().offsetMin(), (Vec2{5, 5}));
    EXPECT_EQ(tile.rect().offsetMax(), (Vec2{-5, -5}));
    EXPECT_TRUE(tile.get<PanelGroup>()->blocksInput);
    EXPECT_TRUE(endsWithOpenSide(textOf(level1Slot(1)))) << "the slot shows its own part again";
    EXPECT_FALSE(revertShown(level1Slot(1)));

    drag(tile, level1Slot(1));
    EXPECT_TRUE(checkShown());
    EXPECT_EQ(game().setWordsCounter, 3);
}

TEST_F(FindWordTest, TheCheckButtonShowsAfterTheSixthLevel2JoinAndNotBefore)
{
    openLevel(2);
    std::vector<std::pair<int, int>> joins = level2Joins();
    ASSERT_EQ(joins.size(), 6u);
    // Each pair names the slot whose tile is carried and the slot it is dropped on. Twelve slots
    // make six joins, so the button is due at j == 5.
    for (size_t j = 0; j < joins.size(); ++j) {
        drag(level2Tile(joins[j].first), level2Slot(joins[j].second));
        EXPECT_EQ(checkShown(), j == 5) << "after " << j + 1 << " joins";
        // A slot at rest has two children, the second being its own tile. One child left means the
        // tile has really moved to the other slot.
        EXPECT_EQ(level2Slot(joins[j].first).childCount(), 1u) << "the slot that gave its tile away";
        EXPECT_TRUE(revertShown(level2Slot(joins[j].second)));
    }
    Node& filled = level2Slot(joins[2].second);
    std::string joined = textOf(filled);
    tap(*filled.find("RevertButton"));
    EXPECT_FALSE(checkShown());
    EXPECT_NE(textOf(filled), joined);
    EXPECT_EQ(level2Slot(joins[2].first).childCount(), 2u) << "the tile is home again";
    // level2Tile() finds a tile only in its own slot, so this works because the revert button has
    // just sent it home.
    drag(level2Tile(joins[2].first), filled);
    EXPECT_TRUE(checkShown());
}

// A slot still waiting for its turn may be taken back and filled again while the
// puzzle is judged: the judgement under way is the only one, and the next puzzle
// stays until it is solved.
TEST_F(FindWordTest, ALevel1SlotFilledAgainDuringTheJudgementBringsNoSecondJudgement)
{
    openLevel(1);
    std::vector<int> pairing = level1Pairing(3);
    ASSERT_EQ(pairing.size(), 3u);
    placeLevel1(pairing);
    // Kept for the whole test, so that the last check can compare the complete sequence of sounds.
    size_t before = heardSoFar();
    check();
    const double pressed = now();

    // Slot 2 is the last in line: its turn runs from 0.4 s to 0.6 s after the press, and until
    // then its revert button still works.
    tap(*level1Slot(2).find("RevertButton"));
    EXPECT_FALSE(checkShown());
    drag(level1Tile(pairing[2]), level1Slot(2));
    // Guards the scenario itself. If the tap and the drag took 0.4 s or longer, the slot would
    // already be in its turn and the rest would test something else.
    ASSERT_LT(now(), pressed + 0.4) << "filled again before its turn";
    EXPECT_FALSE(checkShown()) << "the puzzle is being judged";
    check();  // where the button stood

    advance(0.6);
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(coloured(labelColour(level1Slot(s)), word_colours::kRight)) << s;
    // Together with the 0.6 s above, at least 1.7 s have passed since the press, so the change of
    // puzzle at 1.6 s is behind us.
    advance(1.1);
    const std::vector<std::string> next = level1SlotTexts();
    EXPECT_EQ(game().words.size(), Constants::wordsFinder.size() - 6);
    // Long enough for a second judgement to finish and deal again, which would change the slots
    // and take the list down to nine below its full size.
    advance(3);
    EXPECT_EQ(level1SlotTexts(), next) << "the next puzzle waits to be solved";
    EXPECT_EQ(game().words.size(), Constants::wordsFinder.size() - 6) << "no words lost";
    // One click only, although check() was called twice: the press on the hidden button did
    // nothing. The two tile sounds are the revert and the new drop.
    EXPECT_EQ(heardSince(before), (std::vector<std::string>{kClick, kTile, kTile, kRight}));
}

TEST_F(FindWordTest, ARightLevel2PuzzleJudgesOnlyTheFilledSlotsAndSoundsAfterSixJudgements)
{
    openLevel(2);
    joinLevel2(level2Joins());
    size_t before = heardSoFar();
    check();
    const double pressed = now();
    // Unlike level 1, where a slot waiting for its turn keeps its revert button, level 2 allows no
    // taking back once the check is pressed.
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(revertShown(level2Slot(i))) << "all revert buttons go at once";
    advance(1.2);
    int green = 0;
    for (int i = 0; i < 12; ++i)
        if (coloured(labelColour(level2Slot(i)), word_colours::kRight)) ++green;
    EXPECT_EQ(green, 6);
    ASSERT_TRUE(whenHeard(kRight, before));
    // Six filled slots at 0.2 s each give 1.2 s. If the six emptied slots took a turn as well, the
    // sound would come only at 2.4 s.
    EXPECT_NEAR(*whenHeard(kRight, before), pressed + 1.2, 1e-6) << "emptied slots cause no wait";
    advance(1.01);
    EXPECT_EQ(game().words.size(), Constants::wordsFinder.size() - 12);
    // Six of the slots had given their tiles away and were down to one child, so two everywhere
    // shows that the slots have been dealt afresh.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(level2Slot(i).childCount(), 2u) << "a new puzzle";
}

TEST_F(FindWordTest, ALevel2TileDroppedBackOnItsOwnSlotChangesNothing)
{
    openLevel(2);
    Node& tile = level2Tile(4);
    const Vec3 start = tile.absolutePosition();
    const std::string part = textOf(level2Slot(4));
    size_t before = heardSoFar();

    // The tile is first carried over to another slot and then back, so that the drop on its own
    // slot ends a real drag and not a mere touch.
    pickUpAndCarry(tile, level2Slot(0));
    carryOn(level2Slot(4));
    letGo();
    EXPECT_TRUE(heardSince(before).empty());
    EXPECT_EQ(game().setWordsCounter, 0);
    EXPECT_EQ(tile.parent(), &level2Slot(4));
    EXPECT_TRUE(samePlace(tile.absolutePosition(), start));
    EXPECT_EQ(textOf(level2Slot(4)), part);
    EXPECT_FALSE(revertShown(level2Slot(4)));
    for (auto [path, alpha] : groupAlphas()) EXPECT_FLOAT_EQ(alpha, 1) << path;
}

TEST_F(FindWordTest, WhileATileIsHeldOnlyThePanelsAndTheHeldTileKeepTheirAlpha)
{
    openLevel(1);
    pickUpAndCarry(level1Tile(0), nowhere());
    EXPECT_TRUE(level1Tile(0).drawsOnTop()) << "the held tile shows above everything";
    // Three alphas are expected during the drag: 0 for the two panels that are out of view anyway,
    // 1 for the open level and the held tile, and one half for the remaining groups. The drag must
    // not lift a hidden panel to the dimmed value.
    for (auto [path, alpha] : groupAlphas()) {
        if (path == "Canvas/LevelChoosePanel" || path == "Canvas/Level2Panel") EXPECT_FLOAT_EQ(alpha, 0) << path;
        else if (path == "Canvas/Level1Panel" || path == level1Tile(0).path()) EXPECT_FLOAT_EQ(alpha, 1) << path;
        else EXPECT_FLOAT_EQ(alpha, 0.5f) << path;
    }
    letGo();
}

// A tile let go outside a slot goes home to its cell, also when it was picked up
// while its level still hopped in and grew: the cell has moved and grown since.
class FindWordEarlyDrag : public FindWordTest, public ::testing::WithParamInterface<int> {};

TEST_P(FindWordEarlyDrag, ARefusedTileGoesHomeToItsCellWhereverTheCellHasMovedSince)
{
    const int level = GetParam();
    // Taps the button itself instead of using openLevel(), which would wait 1.8 s and let the
    // panel land before the tile is picked up.
    tap(level == 1 ? game().level1Button.get() : game().level2Button.get());
    advance(0.5);  // the panel half way up its hop and still small
    Node& tile = level == 1 ? level1Tile(0) : level2Tile(0);
    Node& home = *tile.parent();
    pickUpAndCarry(tile, nowhere());
    ASSERT_TRUE(tile.drawsOnTop()) << "the tile is held";
    letGo();
    advance(2);  // the panel has landed

    EXPECT_EQ(tile.parent(), &home);
    EXPECT_EQ(tile.rect().offsetMin(), (Vec2{5, 5}));
    EXPECT_EQ(tile.rect().offsetMax(), (Vec2{-5, -5}));
    // Compared with the cell as it stands now, not with the place where the drag began: the cell
    // has moved since, so a tile sent back to its old position would miss it.
    Vec2 tileAt = screenPointOf(tile), homeAt = screenPointOf(home);
    EXPECT_NEAR(tileAt.x, homeAt.x, 0.01) << "in the middle of its cell";
    EXPECT_NEAR(tileAt.y, homeAt.y, 0.01) << "in the middle of its cell";
}

INSTANTIATE_TEST_SUITE_P(Levels, FindWordEarlyDrag, ::testing::Values(1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// After every drag, whatever became of it, every panel group stands at alpha 1: the
// faded level choice too, which still takes no touches.
struct DropCase {
    // The three cases are a drop outside, a drop on a slot, and a drop on a slot taken back. The
    // revert flag makes sense only together with a drop on a slot, since otherwise there is no
    // placed tile to take back.
    const char* name;
    bool onASlot;
    bool thenRevert;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name in failure
// messages instead of dumping its bytes.
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class FindWordDrops : public FindWordTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(FindWordDrops, LeaveEveryPanelGroupAtFullAlphaAndTheTileWhereItBelongs)
{
    const DropCase& c = GetParam();
    openLevel(1);
    Node& tile = level1Tile(0);
    const Vec3 start = tile.absolutePosition();
    const std::string slotPart = textOf(level1Slot(0));

    if (c.onASlot) drag(tile, level1Slot(0));
    else {
        pickUpAndCarry(tile, nowhere());
        letGo();
    }
    if (c.thenRevert) tap(*level1Slot(0).find("RevertButton"));

    for (auto [path, alpha] : groupAlphas()) EXPECT_FLOAT_EQ(alpha, 1) << path;
    const PanelGroup& levelChoice = *game().levelChoosePanel->get<PanelGroup>();
    EXPECT_FALSE(levelChoice.interactable);
    EXPECT_FALSE(levelChoice.blocksInput);
    EXPECT_FALSE(tile.drawsOnTop());

    // True for "Accepted" alone: a refused drop fails the first half and a reverted one the
    // second, so those two share the checks for a tile at home further down.
    bool placed = c.onASlot && !c.thenRevert;
    EXPECT_EQ(tile.activeSelf(), !placed);
    EXPECT_EQ(revertShown(level1Slot(0)), placed);
    EXPECT_EQ(game().setWordsCounter, placed ? 1 : 0);
    if (placed) {
        EXPECT_EQ(tile.parent(), &level1Slot(0));
        // The tile keeps the name built from its home cell while it lies, inactive, in the slot.
        EXPECT_EQ(tile.name(), level1Home(0).name() + "drag");
        return;
    }
    EXPECT_EQ(tile.parent(), &level1Home(0));
    EXPECT_EQ(textOf(level1Slot(0)), slotPart);
    EXPECT_TRUE(tile.get<PanelGroup>()->blocksInput);
    if (!c.onASlot) {
        EXPECT_TRUE(samePlace(tile.absolutePosition(), start)) << "where it started";
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, FindWordDrops,
                         ::testing::Values(DropCase{"Refused", false, false}, DropCase{"Accepted", true, false},
                                           DropCase{"AcceptedThenReverted", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every word of the list comes once per visit, right or wrong, and then the end panel.
class FindWordToTheEnd : public FindWordTest, public ::testing::WithParamInterface<int> {};

TEST_P(FindWordToTheEnd, EveryWordIsOfferedOnceAndTheEndPanelFollowsTheLastPuzzle)
{
    const int level = GetParam();
    openLevel(level);
    std::map<std::string, int> partsSeen;
    int puzzles = 0;
    // The cap of 100 ends the loop if the end panel never comes; the expected counts of 68 and 34
    // are well below it.
    while (!endPanel() && puzzles < 100) {
        ++puzzles;
        if (level == 1) {
            // The parts are counted before anything is placed, because a join overwrites the text
            // of its slot.
            for (const std::string& part : level1SlotTexts()) ++partsSeen[part];
            for (const std::string& part : level1TileTexts()) ++partsSeen[part];
            // Tile s goes on slot s whether or not the joins spell words, so a puzzle may turn out
            // right or wrong and the loop has to cope with both.
            placeLevel1({0, 1, 2});
        } else {
            for (int i = 0; i < 12; ++i) ++partsSeen[textOf(level2Slot(i))];
            // Each part onto the next one: mostly wrong, always six joins.
            for (int i = 0; i < 12; i += 2) drag(level2Tile(i), level2Slot(i + 1));
        }
        ASSERT_TRUE(checkShown()) << "puzzle " << puzzles;
        size_t before = heardSoFar();
        check();
        advance(level == 1 ? 0.6 : 1.2);
        // A wrong puzzle waits for the button, which now acts as next, while a right one moves on
        // by itself after a second. Mixing the two up would leave the loop on an old puzzle or
        // press a button that is not there.
        if (whenHeard(kWrong, before)) check();  // the next button
        else advance(1.01);
    }
    // 68 puzzles of three words and 34 of six both make 204 words. The counts rest on missed words
    // not being offered again.
    EXPECT_EQ(puzzles, level == 1 ? 68 : 34);

    // Counted in a map and not gathered in a set, since words share parts: «ёлка» and «щётка» both
    // end in "_ка". Equal maps rule out a word left out as well as one dealt twice.
    std::map<std::string, int> partsListed;
    for (const std::string& word : Constants::wordsFinder) {
        std::optional<WordParts> parts = cutWord(word);
        ASSERT_TRUE(parts) << word;
        ++partsListed[parts->first];
        ++partsListed[parts->second];
    }
    EXPECT_EQ(partsSeen, partsListed);

    advance(1);
    EXPECT_EQ(endPanelText(), "Поздравляю!\nТы закончил уровень Слова!");
    EXPECT_FALSE(checkShown());
}

INSTANTIATE_TEST_SUITE_P(Levels, FindWordToTheEnd, ::testing::Values(1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(FindWordTest, BackDuringTheJudgementLeavesTheColoursStopsItAndClosesTheLevel)
{
    openLevel(1);
    placeLevel1(level1Pairing(3));
    std::vector<std::string> judged = level1SlotTexts();
    check();
    // At 0.3 s slot 0 is finished (0 to 0.2 s), slot 1 is in its turn (0.2 to 0.4 s) and slot 2
    // has not begun, so one press of back meets all three states.
    advance(0.3);  // the first word judged, the second one turning
    size_t before = heardSoFar();
    back();
    // Runs past 0.6 s and 1.6 s, when the sound and the next puzzle would have come had the
    // judgement gone on.
    advance(3);
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick}) << "no right sound";
    EXPECT_EQ(level1SlotTexts(), judged) << "no next puzzle";
    EXPECT_TRUE(coloured(labelColour(level1Slot(0)), word_colours::kRight));
    EXPECT_TRUE(coloured(labelColour(level1Slot(1)), word_colours::kRight)) << "a colour under way runs on";
    EXPECT_TRUE(coloured(labelColour(level1Slot(2)), word_colours::kWhite)) << "never judged";
    EXPECT_TRUE(revertShown(level1Slot(2)));
    EXPECT_EQ(game().setWordsCounter, 0);

    // The level is closed: the level choice is back and takes presses.
    EXPECT_FLOAT_EQ(game().level1Panel->localScale().x, 0);
    EXPECT_FLOAT_EQ(game().levelChoosePanel->get<PanelGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(game().level1Button->node().localPosition().x, -256);
    EXPECT_FLOAT_EQ(game().level2Button->node().localPosition().x, 256);
    openLevel(2);
    // Only the six words of the new level 2 puzzle are missing; the three dealt in level 1 are
    // back in the list.
    EXPECT_EQ(game().words.size(), Constants::wordsFinder.size() - 6) << "a level starts on the whole list";
    // The first back closes the level, and only the second, pressed on the level choice, leaves
    // for the menu.
    back();
    advance(2);
    back();
    advance(0.1);
    EXPECT_EQ(engine->screens().currentName(), "Menu");
}

TEST_F(FindWordTest, BackFromAJudgedPuzzleTakesTheNextButtonAlong)
{
    openLevel(2);
    for (int i = 0; i < 12; i += 2) drag(level2Tile(i), level2Slot(i + 1));
    check();
    // Just past the 1.2 s judgement. These blind joins are expected to hold a wrong word, which
    // leaves the button up; the assertion stops the test if they do not.
    advance(1.3);
    ASSERT_TRUE(checkShown()) << "the check or the next button";
    back();
    EXPECT_FALSE(checkShown());
    advance(2);
    openLevel(1);
    EXPECT_FALSE(checkShown());
    EXPECT_EQ(game().setWordsCounter, 0);
}

TEST_F(FindWordTest, OnePressOpensOneLevel)
{
    tap(game().level1Button.get());
    tap(game().level2Button.get());
    advance(2);
    EXPECT_FLOAT_EQ(game().level1Panel->localScale().x, 1);
    EXPECT_FLOAT_EQ(game().level2Panel->localScale().x, 0) << "the second press came while the choice slid away";
    // Three words gone, not nine, so the second press did not deal a level 2 puzzle behind the
    // scenes either.
    EXPECT_EQ(game().words.size(), Constants::wordsFinder.size() - 3);
}

TEST_F(FindWordTest, EveryTouchTargetIsBigEnoughForASmallFinger)
{
    openLevel(1);
    back();
    advance(2);
    openLevel(2);  // both levels' slots are built now
    std::vector<Button*> buttons;
    for (auto& root : engine->roots()) root->collectInSubtree<Button>(buttons, false);
    // Two level buttons, back and check, and one revert button for each of the 3 + 12 slots.
    // Without this floor the loop below could pass on a list that lacks the slots' buttons.
    ASSERT_GE(buttons.size(), 2u + 2u + 3u + 12u);
    for (Button* button : buttons) {
        Vec2 size = button->node().rectSize();
        EXPECT_GE(std::min(size.x, size.y), 96.0f) << button->node().path();
    }
}

// --- the join of two parts, as a slot makes it ---

struct JoinCase {
    const char* slot;
    const char* tile;
    const char* joined;
};

class WordPartJoin : public ::testing::TestWithParam<JoinCase> {};

// The open side of the slot decides the order: "ка_" takes the tile after it and "_ша" takes it in
// front. The tile's own underscore is dropped on whichever side it stands, so "_ша" with "_ка"
// still gives «каша».
TEST_P(WordPartJoin, FillsTheOpenSideOfTheSlotWithTheTileWithoutItsOwn)
{
    EXPECT_EQ(joinWordParts(GetParam().slot, GetParam().tile), GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(Parts, WordPartJoin,
                         ::testing::Values(JoinCase{"ка_", "_ша", "каша"}, JoinCase{"_ша", "ка_", "каша"},
                                           JoinCase{"_ша", "_ка", "каша"}, JoinCase{"фер_", "_ма", "ферма"},
                                           JoinCase{"щёт_", "_ка", "щётка"}, JoinCase{"ка_", "ка_", "кака"}));

struct CutCase {
    const char* word;
    const char* first;
    const char* second;
};

class WordCut : public ::testing::TestWithParam<CutCase> {};

// The first part takes whatever is left, two letters of «каша» or three of «ферма». The words with
// ё check that this letter is cut as one letter like the others.
TEST_P(WordCut, KeepsTwoLettersForTheSecondPart)
{
    std::optional<WordParts> parts = cutWord(GetParam().word);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->first, GetParam().first);
    EXPECT_EQ(parts->second, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Words, WordCut,
                         ::testing::Values(CutCase{"каша", "ка_", "_ша"}, CutCase{"ферма", "фер_", "_ма"},
                                           CutCase{"ёлка", "ёл_", "_ка"}, CutCase{"щётка", "щёт_", "_ка"}));

TEST(WordCut, AWordOfAnyOtherLengthHasNoParts)
{
    // «ёж» has two letters but four bytes in UTF-8, so a cut that measured bytes would take it for
    // a word of four.
    for (const char* word : {"", "кот", "молоко", "ёж"}) EXPECT_FALSE(cutWord(word)) << word;
}

}  // namespace
}  // namespace chitayka

namespace chitayka {
namespace {

// With practice on, the words of a puzzle not found come back in the next one (the
// next three questions); off, they are not offered again.
class FindWordPractice : public testing::FindWordScreen {
protected:
    // The first parts of the words a wrong first puzzle left unfound; then the next puzzle's.
    std::pair<std::vector<std::string>, std::vector<std::string>> missAndGoOn(bool practice)
    {
        // The fixture's constructor has already launched the screen, so the setting is written
        // first and the screen launched again, to start with it in place.
        engine->settings().setInt("isPracticeOn", practice ? 1 : 0);
        launch("FindWord");
        openLevel(1);
        std::vector<int> pairing = level1Pairing(1);
        EXPECT_EQ(pairing.size(), 3u);
        std::vector<std::string> slots = level1SlotTexts(), tiles = level1TileTexts(), unfound;
        // A join that is not listed marks its slot's word as not found, and the slot's first part
        // stands for that word. This has to be read before the tiles are placed, while the slots
        // still show their parts.
        for (size_t s = 0; s < pairing.size(); ++s)
            if (!isListed(joinWordParts(slots[s], tiles[static_cast<size_t>(pairing[s])]))) unfound.push_back(slots[s]);
        placeLevel1(pairing);
        check();
        advance(3);
        check();  // the next button
        return {unfound, level1SlotTexts()};
    }
};

TEST_F(FindWordPractice, TheWordsNotFoundComeBackInTheNextPuzzle)
{
    auto [unfound, next] = missAndGoOn(true);
    // One right join out of three leaves two words, and the next puzzle with its three slots has
    // room for both.
    ASSERT_EQ(unfound.size(), 2u);
    for (const std::string& part : unfound)
        EXPECT_NE(std::find(next.begin(), next.end(), part), next.end()) << part << " is offered again";
    std::vector<AnswerRecord> answers = engine->playRecords().recordsSince(0).answers;
    // Only the first puzzle has been judged at this point; the one now on the screen adds nothing
    // until it is checked.
    ASSERT_EQ(answers.size(), 3u) << "one answer for each word of the puzzle";
    EXPECT_EQ(std::count_if(answers.begin(), answers.end(), [](const AnswerRecord& a) { return a.right; }), 1);
    for (const AnswerRecord& answer : answers) EXPECT_EQ(answer.level, 1);
}

TEST_F(FindWordPractice, OffTheWordsNotFoundAreNotOfferedAgain)
{
    auto [unfound, next] = missAndGoOn(false);
    ASSERT_EQ(unfound.size(), 2u);
    for (const std::string& part : unfound)
        EXPECT_EQ(std::find(next.begin(), next.end(), part), next.end()) << part;
    // Answers are recorded with practice off as well; the setting changes only which words are
    // dealt next.
    EXPECT_EQ(engine->playRecords().recordsSince(0).answers.size(), 3u);
}

}  // namespace
}  // namespace chitayka
