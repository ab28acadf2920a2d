// Level 1: a word above a row of pictures; the child taps the picture it names.
#include "games/pictures/find_image_script.hpp"

#include "platform/engine.hpp"
#include "platform/motion/tween.hpp"
#include "platform/services/random.hpp"
#include "platform/services/resources.hpp"

namespace chitayka {

namespace {

// Joined straight to a pair's imageName, so the slash at its end has to stay.
const std::string kPictureFolder = "ImagesLetter/";
constexpr float kGrowSeconds = 2.0f;
constexpr float kRightScale = 2;
constexpr float kAfterRightSeconds = 1.0f;
constexpr float kShrinkSeconds = 2.0f;

// A choice's picture: its first child, an image.
Node* pictureNodeOf(const Node& choice) { return choice.child(0); }

void showPicture(Node* pictureNode, const Picture& picture)
{
    if (auto* image = pictureNode ? pictureNode->get<Image>() : nullptr) image->picture = picture;
}

}  // namespace

// Undoes what the last answer left behind: a right answer leaves the picture at scale 2 and the
// buttons dead, a wrong one leaves a picture at scale 0 under a dead button. setUpFirstLevel calls
// it before it builds a question.
void FindImageScript::revertLevel1()
{
    if (!buttonsPanel) return;
    for (auto& choice : buttonsPanel->children()) {
        if (Node* picture = pictureNodeOf(*choice)) {
            // A picture still growing or shrinking from a level closed mid-answer stops here.
            tweens().killTweensOf(*picture);
            picture->setLocalScale({1, 1, 1});
        }
        if (auto* button = choice->get<Button>()) button->interactable = true;
    }
}

// Builds one question. The answer leaves the pool before the other pictures are drawn, so its own
// record cannot be drawn as a wrong choice as well.
void FindImageScript::setUpFirstLevel()
{
    revertLevel1();
    if (!buttonsPanel) return;
    if (auto* grid = buttonsPanel->get<GridLayout>()) grid->setEnabled(true);
    ImageWord answer;
    if (!takeAnswer(answer)) return;
    playLog_.asked(engine(), answer.imageWord, 1);
    Picture answerPicture = resources().picture(kPictureFolder + answer.imageName);
    if (mainText) mainText->text = answer.imageWord;

    int choices = static_cast<int>(buttonsPanel->childCount());
    // The upper bound is exclusive: four choices give a place from 0 to 3, which the loop below is
    // sure to meet.
    int answerPlace = random().range(0, choices);
    for (int i = 0; i < choices; ++i) {
        Node& choice = *buttonsPanel->child(static_cast<size_t>(i));
        auto* button = choice.get<Button>();
        if (!button) continue;
        // The buttons are reused from question to question; a listener kept from the last one
        // would answer for the old picture too.
        button->removeAllListeners();
        NodeRef picture = pictureNodeOf(choice) ? pictureNodeOf(choice)->ref() : NodeRef();
        if (i == answerPlace) {
            showPicture(picture.get(), answerPicture);
            button->addListener(whileAlive([this, picture] { start(rightAnswerFirstLevel(picture)); }));
        } else {
            // A list of one pair leaves the other choices empty.
            Picture other = imageWords.empty() ? Picture{} : resources().picture(kPictureFolder + drawFromPool().imageName);
            showPicture(picture.get(), other);
            button->addListener(whileAlive([this, picture] { start(wrongAnswerFirstLevel(picture)); }));
        }
    }
    // Goes back only once the choices are filled; put back earlier, it could be drawn for a wrong
    // one.
    returnAnswer(std::move(answer));
}

// Touches stay off for the 2 s of growing and the 1 s after it, until setUpFirstLevel turns them
// on with the next question.
Routine FindImageScript::rightAnswerFirstLevel(NodeRef picture)
{
    setChoicesInteractable(false);
    // Has to come before setUpFirstLevel, which logs a new question as asked.
    noteAnswer(true);
    if (soundManager) soundManager->playCorrect();
    if (!picture) co_return;
    co_await until(tweens().scale(*picture, kRightScale, kGrowSeconds));
    co_await wait(kAfterRightSeconds);
    setUpFirstLevel();
}

// The question stays as it is: the other choices keep their pictures and listeners, and take
// touches again after the 2 s of shrinking.
Routine FindImageScript::wrongAnswerFirstLevel(NodeRef picture)
{
    setChoicesInteractable(false);
    noteAnswer(false);
    if (soundManager) soundManager->playWrong();
    if (!picture) co_return;
    co_await until(tweens().scale(*picture, 0, kShrinkSeconds));
    // The shrunk choice stays dead until the next question.
    setChoicesInteractable(true, picture ? picture->parent() : nullptr);
}

// Passing no `except` switches the whole row; a wrong answer passes the shrunk picture's parent,
// which is the choice that carries the button.
void FindImageScript::setChoicesInteractable(bool interactable, const Node* except)
{
    if (!buttonsPanel) return;
    for (auto& choice : buttonsPanel->children())
        if (auto* button = choice->get<Button>(); button && choice.get() != except) button->interactable = interactable;
}

}  // namespace chitayka
