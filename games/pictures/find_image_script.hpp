#pragma once

#include <string>
#include <vector>

#include "games/pictures/image_word.hpp"
#include "platform/math.hpp"
#include "platform/motion/routine.hpp"
#include "platform/scene/node.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_controller.hpp"
#include "shell/play_log.hpp"
#include "shell/practice.hpp"

namespace chitayka {

// The find-image game, screen "FindImage".
//
// The child picks a level on the level-choice panel. Level 1 shows a word above
// a row of pictures: the right picture grows and the next word follows, a wrong
// one shrinks away and the child tries again. Level 2 shows a picture above a
// grid of words: the right word flies to the middle, grows and flies back, a
// wrong one turns red and the words change places. Questions follow one another
// until the back button closes the level; the game has no end.
//
// Both levels draw from one pool, which holds every pair of the packaged list
// once, in random order, between two questions.
class FindImageScript : public GameController {
public:
    // --- from the layout, except imageWords ---
    std::vector<ImageWord> imageWords;  // the question pool, read afresh when a level opens
    Ref<Text> mainText;                 // level 1: the word to find
    std::string imagesJson;             // the packaged pairs, in the wrapped-array form
    NodeRef buttonsPanel;               // level 1: the choices, each a button whose child 0 is its picture
    Ref<Button> level1Button;
    Ref<Button> level2Button;
    NodeRef level1Panel;
    NodeRef level2Panel;
    NodeRef levelChoosePanel;
    Color neededDefColor;        // level 2: the rest colour of a word button
    Ref<Image> questionImage;    // level 2: the picture to name
    NodeRef TextsPanel;          // level 2: the word buttons, each with its label as child 0

    void bindFields(FieldBinder& binder) override;
    // A list with no pair to ask keeps the child where they are: every level would be blank.
    std::vector<std::string> reasonsNotToOpen() const override;
    void onStart() override;

protected:
    void backAction(int level) override;

private:
    // Opening and closing either level.
    Routine openLevel1();
    Routine openLevel2();
    Routine openLevel(int level);
    void closeLevel1();
    void closeLevel2();
    void closeLevel(Node* panel);
    ListReading<ImageWord> readPairs() const;
    void setUpList();

    // Level 1: a word and pictures.
    void revertLevel1();
    void setUpFirstLevel();
    Routine rightAnswerFirstLevel(NodeRef picture);
    Routine wrongAnswerFirstLevel(NodeRef picture);
    void setChoicesInteractable(bool interactable, const Node* except = nullptr);

    // Level 2: a picture and words.
    void revertLevel2ToDefault();
    void setUpSecondLevel();
    Routine rightAnswerSecondLevel(NodeRef pressed);
    Routine wrongAnswerSecondLevel(NodeRef pressed);
    void setWordsInteractable(bool interactable);
    void fadeOtherWords(const Node& pressed, float alpha, float time);
    void setWordGridEnabled(bool enabled);
    void shuffleWordPlaces();
    Node* header() const;

    // The pool's record at a uniformly drawn place.
    const ImageWord& drawFromPool();
    // Takes the question's answer out of the pool; false when the pool is empty.
    bool takeAnswer(ImageWord& answer);
    // Puts the answer back and shuffles the pool for the next question.
    void returnAnswer(ImageWord answer);
    // With practice on, the pair it asks for next stands first in the pool; a round
    // over starts the next, as the game has no end.
    void putPracticePairFirst();
    void beginPractice();
    // An answer for the record, and a right one for practice.
    void noteAnswer(bool right);

    PlayLog playLog_{"FindImage"};
    Practice practice_{"FindImage"};

    std::string imagesFile_;  // where imagesJson comes from, for the log
};

}  // namespace chitayka
