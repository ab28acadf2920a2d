/*
 * Plays the "Letters" screen through its own buttons and checks what a child would see and hear:
 * choosing a mode, pressing a consonant, pausing, going back at each level and switching letter
 * sounds off. The fixture launches the screen before each test; chooseMode() leads to the board
 * and pressConsonant() opens the player, so they are called in that order. Because the movements
 * take time, the tests advance the clock before reading positions. Sounds are judged from a mark
 * taken with heardSoFar(), which leaves out whatever played earlier.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "letters_fixture.hpp"
#include "shell/sound_manager.hpp"

namespace chitayka {
namespace {

using testing::kClick;

const char* const kLetterSoundsKey = "isLetterSoundsOn";

class LettersScreenTest : public testing::LettersScreen {
protected:
    float alphaOf(const NodeRef& panel) const { return panel->get<PanelGroup>()->alpha; }
    float localXOf(const Button* button) const { return button->node().localPosition().x; }
    // In board order, so two results can be compared cell by cell.
    std::vector<Color> boardColours() const
    {
        std::vector<Color> colours;
        for (auto& cell : game().lettersGrid->children()) colours.push_back(cell->findInSubtree<Text>()->color);
        return colours;
    }
    // Drops the effects, leaving consonants and syllables, so a count here is not changed by
    // clicks.
    std::vector<std::string> spokenSince(size_t from) const
    {
        std::vector<std::string> spoken;
        for (size_t i = from; i < backend.heardWhole().size(); ++i)
            if (isSpoken(backend.heardWhole()[i].clip)) spoken.push_back(backend.heardWhole()[i].clip->name);
        return spoken;
    }
    // Near full height: a player still unfolding does not count as open.
    bool playerOpen() const { return game().workerLettersPanel->localScale().y > 0.99f; }
    void back() { tap(game().backButton.get()); }
};

TEST_F(LettersScreenTest, TheModeButtonsSlideApartAndTheLettersPanelHopsIn)
{
    EXPECT_EQ(game()._mode, 0);
    size_t before = heardSoFar();
    // Tapped directly instead of through chooseMode(), because the click and the mode are checked
    // before any time passes.
    tap(game().Vowel_Consonant.get());
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    EXPECT_EQ(game()._mode, kVowelConsonant);

    advance(1.8);
    EXPECT_FLOAT_EQ(localXOf(game().Consonant_Vowel.get()), 1000);
    EXPECT_FLOAT_EQ(localXOf(game().Vowel_Consonant.get()), -1000);
    Node& panel = *game().lettersPanel;
    EXPECT_NEAR(panel.rect().anchoredPosition.x, 0, 1e-3);
    EXPECT_NEAR(panel.rect().anchoredPosition.y, 0, 1e-3);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1);
    EXPECT_FLOAT_EQ(alphaOf(game().lettersPanel), 1);
    EXPECT_FLOAT_EQ(alphaOf(game().levelChoosePanel), 0);
}

// Reached from the menu, the screen's own copies of the managers give way to the run's.
TEST_F(LettersScreenTest, ReachedFromTheMenuItPlaysWithTheRunsManagers)
{
    // Replaces the run that the fixture started on "Letters", so the managers now come from the
    // menu.
    launch("Menu");
    const SoundManager* runsSoundManager = SoundManager::instance.get();
    ASSERT_TRUE(engine->screens().loadNow("Letters"));
    // The copies brought by the new screen remove themselves during this frame; counting earlier
    // could still find two.
    frame();
    int appManagers = 0;
    for (auto& root : engine->roots()) appManagers += root->name() == "AppManager";
    EXPECT_EQ(appManagers, 1);
    // The controller must hold the surviving manager, not the copy that came with its own screen.
    EXPECT_EQ(game().soundManager.get(), runsSoundManager);

    chooseMode(kConsonantVowel);
    size_t before = heardSoFar();
    pressConsonant("Б");
    // The consonant sounds on the press and the first syllable follows within 0.3 s, well before
    // the second.
    advance(0.3);
    EXPECT_EQ(spokenSince(before).size(), 2u) << "the consonant and the first syllable";
}

TEST_F(LettersScreenTest, TheBoardHoldsTheConsonantsInOrderInColoursDrawnOncePerVisit)
{
    std::vector<std::string> labels;
    for (auto& cell : game().lettersGrid->children()) labels.push_back(cell->findInSubtree<Text>()->text);
    EXPECT_EQ(labels, Constants::consonants);

    std::vector<Color> colours = boardColours();
    for (const Color& c : colours) EXPECT_FLOAT_EQ(c.a, 1);
    chooseMode(kConsonantVowel);
    pressConsonant("Б");
    advance(3);
    // Two levels: the first press closes the player, the second returns to the mode choice.
    back();
    back();
    advance(2);
    EXPECT_EQ(boardColours(), colours) << "the same for the whole visit";

    // Loading the screen again counts as a new visit even within the same run.
    ASSERT_TRUE(engine->screens().loadNow("Letters"));
    EXPECT_NE(boardColours(), colours) << "drawn afresh for the next visit";
}

TEST_F(LettersScreenTest, BackFromThePlayerStopsTheRunAndBringsTheBoardBack)
{
    chooseMode(kConsonantVowel);
    pressConsonant("Б");
    advance(3);
    ASSERT_TRUE(playerOpen());

    // Marked just before the press, so the click must be the only sound in the next 25 s; one more
    // syllable would mean the run went on behind the closed player.
    size_t before = heardSoFar();
    back();
    advance(25);  // longer than the rest of the run
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    EXPECT_FLOAT_EQ(game().workerLettersPanel->localScale().y, 0);
    EXPECT_FLOAT_EQ(game().lettersGrid->localScale().y, 1);
    EXPECT_FLOAT_EQ(game().GridText->localScale().x, 1);
    // Both tiles and all pictures must be cleared too, or the last syllable would show when the
    // player opens again.
    EXPECT_EQ(game().left_letter_text->text, "");
    EXPECT_EQ(game().right_letter_text->text, "");
    for (const NodeRef& picture : game().letterImages) EXPECT_FALSE(picture->activeInHierarchy());
    EXPECT_FLOAT_EQ(alphaOf(game().lettersPanel), 1) << "still on the letters panel";

    // The board takes presses again.
    before = heardSoFar();
    pressConsonant("В");
    advance(1);
    // Only the first spoken clip is compared, since syllables follow it.
    EXPECT_EQ(spokenSince(before).front(), "Sounds/LetterSounds/alphabet/в");
    EXPECT_TRUE(playerOpen());
}

TEST_F(LettersScreenTest, BackWhilePausedClosesThePlayerAndTheNextPressOpensItRunning)
{
    chooseMode(kConsonantVowel);
    pressConsonant("Б");
    advance(1);
    tap(game().PlayPauseToggle.get());
    // The next button shows while the run is paused, so this confirms the pause before going back.
    ASSERT_TRUE(shown(game().nextButton.get()));

    back();
    advance(1);
    EXPECT_FALSE(shown(game().nextButton.get()));
    // On means running. Leaving the player has to reset it, or the next consonant would open a
    // paused player.
    EXPECT_TRUE(game().PlayPauseToggle->isOn());

    size_t before = heardSoFar();
    pressConsonant("Г");
    // 5.3 s cover the consonant on the press and syllables at about 0.3, 2.8 and 5.3 s: one clip
    // plus three.
    advance(0.3 + 2.5 * 2);
    EXPECT_EQ(spokenSince(before).size(), 1u + 3u) << "the consonant, then running by itself again";
}

// With the player not yet open, back acts as it does on the board and returns to the mode choice.
// The opening already under way must be dropped, or the player would unfold over that panel.
TEST_F(LettersScreenTest, BackRightAfterABoardPressKeepsThePlayerClosed)
{
    chooseMode(kConsonantVowel);
    pressConsonant("Б");
    back();  // within the 0.2 s before the player opens
    // Taken after both presses, so the consonant's own sound is left out and only a late opening
    // could add to it.
    size_t before = heardSoFar();
    advance(3);
    EXPECT_FALSE(playerOpen());
    EXPECT_TRUE(spokenSince(before).empty());
    EXPECT_FLOAT_EQ(alphaOf(game().levelChoosePanel), 1);

    back();  // the mode choice's back leads to the menu, as ever
    advance(0.5);
    EXPECT_EQ(engine->screens().currentName(), "Menu");
}

// The press that the back press cut short does not keep the board from taking the next one.
TEST_F(LettersScreenTest, AfterABackThatStoppedAnOpeningTheBoardTakesPressesAgain)
{
    chooseMode(kConsonantVowel);
    pressConsonant("Б");
    back();
    advance(1);
    chooseMode(kConsonantVowel);
    // Marked after the mode press, so the first spoken clip must belong to the new consonant.
    size_t before = heardSoFar();
    pressConsonant("В");
    advance(1);
    EXPECT_EQ(spokenSince(before).front(), "Sounds/LetterSounds/alphabet/в");
    EXPECT_TRUE(playerOpen());
}

TEST_F(LettersScreenTest, BackFromTheBoardBringsTheModeButtonsHome)
{
    chooseMode(kConsonantVowel);
    size_t before = heardSoFar();
    back();
    // Time for the buttons to slide back from 1000 and -1000 to 256 and -256, and for the letters
    // panel to shrink to nothing at its starting height of -100.
    advance(1.6);
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    EXPECT_FLOAT_EQ(localXOf(game().Consonant_Vowel.get()), 256);
    EXPECT_FLOAT_EQ(localXOf(game().Vowel_Consonant.get()), -256);
    EXPECT_FLOAT_EQ(game().lettersPanel->localScale().x, 0);
    EXPECT_NEAR(game().lettersPanel->rect().anchoredPosition.y, -100, 1e-3);
    EXPECT_FLOAT_EQ(alphaOf(game().levelChoosePanel), 1);
    EXPECT_FLOAT_EQ(alphaOf(game().lettersPanel), 0);
    EXPECT_EQ(game()._mode, kConsonantVowel) << "kept until the next mode press";

    // The mode buttons take presses again.
    chooseMode(kVowelConsonant);
    // A different mode from the first, so a press that was ignored would leave the old value and
    // fail.
    EXPECT_EQ(game()._mode, kVowelConsonant);
    EXPECT_FLOAT_EQ(alphaOf(game().lettersPanel), 1);
}

TEST_F(LettersScreenTest, BackFromTheModeChoiceLeavesForTheMenu)
{
    size_t before = heardSoFar();
    back();
    // The change of screen takes effect in a frame, not inside the tap.
    frame();
    EXPECT_EQ(heardSince(before).front(), kClick);
    EXPECT_EQ(engine->screens().currentName(), "Menu");
}

// Borrows the helpers of LettersScreenTest; GoogleTest does not run the base suite's tests again
// for it.
class LetterSoundSwitch : public LettersScreenTest {
protected:
    Toggle& toggle() const { return *game().LetterSoundToggle; }
    // What a board press lets the child hear, from the press to the third syllable.
    std::vector<std::string> boardPressHeard()
    {
        chooseMode(kConsonantVowel);
        // Marked after the mode button's click, so one click in the result is the board's own.
        size_t before = heardSoFar();
        pressConsonant("Б");
        advance(0.3 + 2.5 * 2);
        return heardSince(before);
    }
};

// Setting the toggle to its starting position must not run its handler, which would click and
// write the setting. With nothing stored the toggle stands on and the key stays absent.
TEST_F(LetterSoundSwitch, StartingTheScreenStoresNothing)
{
    EXPECT_TRUE(toggle().isOn());
    EXPECT_FALSE(isStored(kLetterSoundsKey));
    EXPECT_TRUE(backend.heardWhole().empty());

    for (int storedValue : {0, 1}) {
        // Written straight to the store before the launch, so the new run meets it as a setting
        // left by an earlier one.
        Settings(store).setInt(kLetterSoundsKey, storedValue);
        launch();
        EXPECT_EQ(toggle().isOn(), storedValue == 1);
        EXPECT_EQ(stored(kLetterSoundsKey), storedValue);
        EXPECT_TRUE(backend.heardWhole().empty()) << "no handler ran";
    }
}

TEST_F(LetterSoundSwitch, OffIsStoredSilencesEveryLetterAndOutlivesARestart)
{
    size_t before = heardSoFar();
    tap(&toggle());
    // The click is still heard while letters go off, because effects have a switch of their own.
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    EXPECT_EQ(stored(kLetterSoundsKey), 0);
    EXPECT_FALSE(SoundManager::instance->isLetterSoundsOn);
    EXPECT_EQ(boardPressHeard(), std::vector<std::string>{kClick}) << "the board's click only";

    // The new run has to take the 0 from the store, for the toggle and the manager alike.
    launch();
    EXPECT_FALSE(toggle().isOn());
    EXPECT_FALSE(SoundManager::instance->isLetterSoundsOn);
    EXPECT_EQ(boardPressHeard(), std::vector<std::string>{kClick});

    // The player opened by boardPressHeard() is still running, only unheard. Syllables come 2.5 s
    // apart, so the next 2.5 s hold exactly one, now aloud.
    tap(&toggle());
    EXPECT_EQ(stored(kLetterSoundsKey), 1);
    before = heardSoFar();
    advance(2.5);
    EXPECT_EQ(spokenSince(before).size(), 1u) << "the run goes on aloud";
}

}  // namespace
}  // namespace chitayka
