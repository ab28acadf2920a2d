#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/wordgames/dragdrop/word_game_listener.hpp"
#include "platform/motion/routine.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/template.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_controller.hpp"
#include "shell/play_log.hpp"
#include "shell/practice.hpp"

namespace chitayka {

// The find-word game, screen "FindWord".
//
// Every word of the game's list is cut into a first and a second part. Level 1
// shows the first parts of three words on slots and their second parts on tiles;
// level 2 mixes the twelve parts of six words, each on a slot of its own, and any
// part may be dropped on any other. When every word stands whole the check
// button appears; the judgement colours each word green (a word of the list) or
// red, 0.2 s apart. A right puzzle is followed by the next one a second after the
// sound; a wrong one turns the check button into the next button. Each word is
// used once per visit to a level; when the list is used up the end panel closes
// the game.
//
// Back goes one level down: a level → the level choice → the menu.
class FindWordScript : public GameController, public WordGameListener {
public:
    // --- from the layout ---
    Ref<Button> level1Button;
    Ref<Button> level2Button;
    NodeRef level1Panel;
    NodeRef level2Panel;
    Template Level1SlotTemplate;
    Template Level1DraggableTemplate;  // a home cell holding one tile
    Template SlotLevel2Template;       // a slot holding its own tile
    Ref<Button>& backButton = BackButton;  // GameController::BackButton, by this screen's name
    Ref<Button> checkButton;
    NodeRef slotParentLevel1;  // with a grid: the three slots, then the three home cells
    NodeRef slotParentLevel2;  // with a grid: the twelve slots
    // --- the game ---
    std::vector<std::string> words;         // the level's words still to come, shuffled
    std::vector<std::string> chunkedWords;  // the parts of the level-2 puzzle
    NodeRef levelChoosePanel;
    // Counts the tiles placed in slots in the current puzzle.
    int32_t setWordsCounter = 0;

    void bindFields(FieldBinder& binder) override;
    void onStart() override;

    // From the slots: true for a tile placed, false for one taken back. A part
    // that is picked up is not spoken: ListenerForBeginDrag stays silent here.
    void ListenerForWords(bool wordAttached) override;

protected:
    void backAction(int level) override;
    void onBackClick(int level) override;

private:
    Picture checkButtonPicture;  // the check button's picture as laid out
    bool isFirstLevel = false;

    // The level choice.
    void wireLevelButton(Button& button, bool firstLevel);
    Routine openLevel1();
    Routine openLevel2();
    void openLevel(Node* panel);
    void closeLevel1();
    void closeLevel2();
    void closeLevel(Node* panel);

    // The puzzles.
    void setUpFirstLevel();
    void setUpSecondLevel();
    void revertLevel1ToDefault();
    void revertLevel2ToDefault();
    void startPuzzle(Node* slotParent);
    void useCheckButtonToCheck(bool firstLevel);

    // The judgement.
    Routine checkWordsLevel1();
    Routine checkWordsLevel2();
    bool judgeWord(Node& slot);
    void offerNextPuzzle(bool firstLevel);
    void showCheckButton(bool shown);
    // The next puzzle's words: the list's next ones, or with practice on the ones it asks for.
    std::vector<std::string> nextPuzzleWords(size_t count, int level);
    // Each word of the puzzle, right when it stands whole after the judgement.
    void notePuzzleAnswers();

    PlayLog playLog_{"FindWord"};
    Practice practice_{"FindWord"};
    std::vector<std::string> puzzleWords_;  // the words the puzzle was cut from
    std::vector<std::string> joinedRight_;  // the words the judgement found whole

    // The judgement under way, if any; a back press stops it.
    RoutineHandle judgement;
};

}  // namespace chitayka
