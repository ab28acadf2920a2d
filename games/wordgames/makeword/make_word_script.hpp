#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/wordgames/dragdrop/word_game_listener.hpp"
#include "games/wordgames/makeword/image_word.hpp"
#include "platform/motion/routine.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/template.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_controller.hpp"
#include "shell/play_log.hpp"
#include "shell/practice.hpp"

namespace chitayka {

// The make-word game, screen "MakeWord".
//
// A picture, and under it one slot marked "?" for each letter of its word; the
// word's letters lie on tiles below, shuffled, and each speaks its letter when
// the child picks it up. Once every slot holds a letter the check button
// appears. A right word turns green letter by letter and the next picture
// follows; a wrong one marks the wrong letters red and stays, for the child to
// take letters back and try again. After the last picture the end panel closes
// the game. Two tiles of one letter may stand in either of its slots.
class MakeWordScript : public GameController, public WordGameListener {
public:
    // --- from the layout ---
    std::string imageWordsAsset;  // the pictures and their words: {"array": [ImageWord, ...]}
    Ref<Button> checkButton;
    // --- the game ---
    std::vector<makeword::ImageWord> imageWords;  // still to be solved, shuffled; the first is on the screen
    Ref<Image> img;            // the picture of the word being made
    NodeRef slotsParent;       // the slots of the word, in letter order
    NodeRef draggablesParent;  // the home cells of the letter tiles
    Template slot;             // one slot, for one letter of the word
    Template draggableChar;  // a home cell holding one letter tile
    // Counts the letters placed in slots in the current puzzle.
    int32_t setWordsCounter = 0;

    void bindFields(FieldBinder& binder) override;
    // A list that holds something, but no word the screen can show, keeps the child where it is.
    std::vector<std::string> reasonsNotToOpen() const override;
    void onStart() override;

    // From the slots: true for a letter placed, false for one taken back.
    void ListenerForWord(bool wordAttached) override;

private:
    ListReading<makeword::ImageWord> readImageWords() const;
    void addDataToImageWords();
    void makeWord();
    void clearPuzzle();
    // From a letter tile that is picked up: speaks its letter. The tiles call it
    // through WordGameListener.
    void ListenerForBeginDrag(const std::string& letter) override;
    void checkAnswer();
    Routine answeredRight();
    Routine answeredWrong();
    void showCheckButton(bool shown);
    // With practice on, the word it asks for next goes first, and a word made right
    // stays in the list for practice to bring back; none left once every word is made.
    void putPracticeWordFirst();

    PlayLog playLog_{"MakeWord"};
    Practice practice_{"MakeWord"};

    // The judgement under way, if any: `answeredRight` or `answeredWrong`.
    RoutineHandle judgement;
    std::string imageWordsFile_;  // where imageWordsAsset comes from, for the log
};

}  // namespace chitayka
