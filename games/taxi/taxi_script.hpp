#pragma once

#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/motion/routine.hpp"
#include "platform/scene/node.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_controller.hpp"
#include "shell/play_log.hpp"

namespace chitayka {

struct KeyEvent;

// The taxi speed-reading game, screen "Taxi".
//
// The child picks one of five levels. A taxi crosses the screen once for every
// word of the level's table, in a shuffled order, 13 s a crossing, with the word
// on its sign in a colour of its own. Then comes the check: on the on-screen
// keyboard (or a real one) the child types the words it remembers, one at a
// time; every word of the run typed right is struck from the list, anything else
// counts as an error. When every word is found, the end panel is shown.
//
// Back goes one level down: the check or the running taxi → level select → menu.
class TaxiScript : public GameController {
public:
    // --- from the layout ---
    NodeRef workingPanel;      // where the taxi drives; a panel group
    NodeRef levelSelectPanel;  // a panel group; its buttons, in tree order, are levels 0 to 4
    NodeRef canvas;            // its width sets the length of a crossing
    Ref<Text> wordText;        // the word on the taxi's sign
    NodeRef train;             // the taxi, with a panel group of its own
    NodeRef checkPanel;        // a panel group
    NodeRef keyboardButtonsHolder;  // rows of key buttons; a key's letter is its first label
    Ref<Text> wordsCountText;
    Ref<Text> rightWordsText;
    Ref<Text> wrongWordsText;
    Ref<Text> wordInputText;   // the word being typed, in lower case
    Ref<Button> checkButton;
    Ref<Button> removeButton;

    // --- set when a level starts: a shuffled copy of its table; found words leave it ---
    std::vector<std::string> words;

    // --- set when the screen starts ---
    Ref<PanelGroup> trainPanelGroup;
    Vec2 startPos;  // the taxi's anchored position, where every crossing begins

    // The counters of one check.
    int allCount = 0;    // words in the run
    int leftWords = 0;   // words found
    int rightWords = 0;  // right answers; rises with leftWords
    int wrongWords = 0;  // errors

    void bindFields(FieldBinder& binder) override;
    void onStart() override;
    // A Russian letter typed on a real keyboard presses its key; Backspace the
    // delete button, Enter the check button, each only while a finger could press it.
    bool onKey(const KeyEvent& key) override;

    // --- the run (crossing.cpp) ---
    Routine openWorkingPanel(int level);
    void SetUpTrain(int level);
    Routine runWords();
    void closeWorkingPanel();

    // --- the check (check_panel.cpp) ---
    void showCheckChild();
    void setUpCheckChild();
    void closeCheckChild();

    // --- the keyboard (keyboard.cpp) ---
    void PlayletterSound(const std::string& letter);
    // The most letters the typed word takes; a key pressed past them does nothing.
    static size_t typedLetterLimit();

    static constexpr int kLevelCount = 5;

protected:
    void backAction(int level) override;

private:
    void wireLevelButtons();
    static const std::vector<std::string>& tableOf(int level);

    void checkTypedWord();
    void removeLastLetter();
    void writeCounters();

    void wireKeys();
    void typeKey(const Text& label);
    // The key whose label is `letter`, whatever the case of either; null when none is.
    Button* keyFor(const std::string& letter) const;
    bool typeOnKeys(const std::string& typed);
    // The end panel covers the screen: keys typed then go nowhere.
    bool endPanelShown() const;

    PlayLog playLog_{"Taxi"};
    int level_ = 0;  // the level of the run, as the child counts them: 1 to 5
};

}  // namespace chitayka
