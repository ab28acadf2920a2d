#pragma once

#include <string>
#include <vector>

#include "games/pictures/words_set.hpp"
#include "platform/motion/animator.hpp"
#include "platform/motion/routine.hpp"
#include "platform/scene/node.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_controller.hpp"
#include "shell/play_log.hpp"
#include "shell/practice.hpp"

namespace chitayka {

// The odd-word-out game, screen "ExcessWord".
//
// A row of words, all of one kind but one; the child taps the odd one. The odd
// word brings the next set at once (its words take taps a moment later) and the
// sun rejoices; a word of the group is wiped from its button and the sun shakes
// its head. Every set is played once per visit, in random order; after the last
// one the end panel shows.
class ExcessWordScript : public GameController {
public:
    // --- from the layout ---
    std::string wordSetAsset;  // the packaged sets, in the wrapped-array form
    // The sets still to play, the next first: whatever the layout lists (a plain
    // array of sets, normally none), then the packaged ones.
    std::vector<WordsSet> wordsSetList;
    NodeRef textPanel;  // the word buttons, each with its label in a child named "Text"
    Ref<Animator> sun;  // hears "right" and "wrong"

    void bindFields(FieldBinder& binder) override;
    // No set to show, though the list holds something, keeps the child where it is.
    std::vector<std::string> reasonsNotToOpen() const override;
    void onStart() override;

private:
    ListReading<WordsSet> readSets() const;
    void setUpList();
    void setUpWords();
    // The words of one showing of `set`: a group less one word, and the odd word tagged.
    std::vector<std::string> wordsToShow(const WordsSet& set);
    void showWord(Node& wordButton, const std::string& word);
    void wordPressed(Ref<Button> pressed, Ref<Text> label);
    // The words of a set just shown take no touch for a moment: the second tap of
    // a double tap on the odd word would land on a word the child has not read.
    Routine letNewWordsSettle();
    void setWordsTakeTouches(bool take);
    // With practice on, the set it asks for next goes first; none left when every set is solved.
    void putPracticeSetFirst();

    PlayLog playLog_{"ExcessWord"};
    Practice practice_{"ExcessWord"};
    std::vector<WordsSet> allSets_;  // every set of the visit, for practice to bring back
    std::string askedSet_;          // the key of the set shown

    std::string layoutSets_;    // the layout's own sets, as JSON
    std::string wordSetFile_;   // where wordSetAsset comes from, for the log
};

}  // namespace chitayka
