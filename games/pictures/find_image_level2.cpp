// Level 2: a picture above a grid of words; the child taps the word that names it.
#include "games/pictures/find_image_script.hpp"

#include "platform/engine.hpp"
#include "platform/motion/tween.hpp"
#include "platform/services/random.hpp"
#include "platform/services/resources.hpp"
#include "shell/panel_groups.hpp"
#include "shell/utf8.hpp"

namespace chitayka {

namespace {

const std::string kPictureFolder = "ImagesLetter/";
constexpr const char* kHeaderName = "Header";
constexpr float kPictureInSeconds = 0.2f;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kFlySeconds = 1.5f;
constexpr float kShowSeconds = 2.0f;
constexpr float kReturnSeconds = 1.0f;
constexpr float kAfterReturnSeconds = 0.3f;
constexpr float kRedSeconds = 1.0f;
constexpr float kStayRedSeconds = 0.7f;
constexpr Color kWrongRed{1, 0, 0, 1};

// A word button's label: its first child's text.
Text* labelOf(const Node& word)
{
    Node* first = word.child(0);
    return first ? first->get<Text>() : nullptr;
}

// The target takes its red, green and blue from the graphic's colour at the time of the call, so
// only the alpha is meant to change. A missing graphic is skipped, which lets callers pass what
// they looked up unchecked.
void fadeGraphic(Tweens& tweens, Graphic* graphic, float alpha, float time)
{
    if (!graphic) return;
    Color to = graphic->color;
    to.a = alpha;
    tweens.color(*graphic, to, time);
}

void setAlpha(Graphic* graphic, float alpha)
{
    if (graphic) graphic->color.a = alpha;
}

// The size delta that gives the node's rectangle `size`, whatever its anchors.
Vec2 sizeDeltaFor(const Node& node, Vec2 size) { return node.rect().sizeDelta + (size - node.rectSize()); }

}  // namespace

// Brings the words, the picture and the header back to rest, whatever point an answer had reached.
// It runs at the start of each question, so the first one after a reopening is covered as well.
void FindImageScript::revertLevel2ToDefault()
{
    setWordGridEnabled(true);
    if (TextsPanel) {
        for (auto& word : TextsPanel->children()) {
            Text* label = labelOf(*word);
            // What a level closed mid-answer left moving stops here, so that the rest state holds.
            tweens().killTweensOf(*word);
            // The label fades on its own node, apart from the word's background, so its tweens are
            // stopped separately.
            if (label) tweens().killTweensOf(label->node());
            if (auto* button = word->get<Button>()) button->interactable = true;
            // Sets the whole colour, which undoes both the red of a wrong answer and the faded
            // alpha of a right one.
            if (auto* background = word->get<Image>()) background->color = neededDefColor;
            if (label) {
                label->bestFit = true;
                // A back press while the right word was shown left the labels faded out.
                setAlpha(label, 1);
            }
        }
    }
    if (questionImage) {
        // A fade-out still running from an answer cut short would outlast this
        // short fade-in and leave the picture unseen.
        tweens().killTweensOf(questionImage->node());
        fadeGraphic(tweens(), questionImage.get(), 1, kPictureInSeconds);
    }
    // The header too, also over the fade-out with which every opening begins.
    if (Node* title = header()) {
        tweens().killTweensOf(*title);
        fadePanelGroup(tweens(), *title, 1, kPictureInSeconds);
    }
}

// Builds one question in the same order as level 1: rest state first, then the answer out of the
// pool, the wrong words drawn, and the answer back in.
void FindImageScript::setUpSecondLevel()
{
    revertLevel2ToDefault();
    if (!TextsPanel) return;
    ImageWord answer;
    if (!takeAnswer(answer)) return;
    playLog_.asked(engine(), answer.imageWord, 2);
    if (questionImage) questionImage->picture = resources().picture(kPictureFolder + answer.imageName);
    for (auto& word : TextsPanel->children()) word->setLocalScale({1, 1, 1});

    int words = static_cast<int>(TextsPanel->childCount());
    int answerPlace = random().range(0, words);
    for (int i = 0; i < words; ++i) {
        Node& word = *TextsPanel->child(static_cast<size_t>(i));
        auto* button = word.get<Button>();
        if (!button) continue;
        button->removeAllListeners();
        Text* label = labelOf(word);
        NodeRef pressed = word.ref();
        if (i == answerPlace) {
            // Upper case is for the label alone; the play log gets the word as the list spells it,
            // and practice finds its pair by that spelling.
            if (label) label->text = utf8::toUpper(answer.imageWord);
            button->addListener(whileAlive([this, pressed] { start(rightAnswerSecondLevel(pressed)); }));
        } else {
            // A list of one pair leaves the other words empty.
            std::string other = imageWords.empty() ? std::string() : drawFromPool().imageWord;
            if (label) label->text = utf8::toUpper(other);
            button->addListener(whileAlive([this, pressed] { start(wrongAnswerSecondLevel(pressed)); }));
        }
    }
    returnAnswer(std::move(answer));
}

// Plays in two halves: 1.5 s of flight and 2 s on show, then 1 s back and 0.3 s of rest, so the
// next question comes after 4.8 s. The node is tested again after the waits, as it may be gone by
// then.
Routine FindImageScript::rightAnswerSecondLevel(NodeRef pressed)
{
    noteAnswer(true);
    if (soundManager) soundManager->playCorrect();
    // The words stay where they stand, and the pressed one may leave its cell.
    setWordGridEnabled(false);
    if (!pressed) co_return;
    // Place and size are read before the tweens start, since the way back needs the values the
    // word had in its cell.
    Vec3 startPos = pressed->absolutePosition();
    Vec2 startSize = pressed->rectSize();
    // Nothing here turns the touches on again; the rest state set by setUpSecondLevel does.
    setWordsInteractable(false);
    fadeOtherWords(*pressed, 0, kFadeOutSeconds);
    fadeGraphic(tweens(), questionImage.get(), 0, kFadeOutSeconds);
    if (Node* title = header()) fadePanelGroup(tweens(), *title, 0, kFadeOutSeconds);

    TweenRef flight = tweens().absolutePosition(*pressed, {0, 0, startPos.z}, kFlySeconds);
    // The tween works on the size delta, not the size. A word 200 wide with a delta of -20 is to
    // become 400 wide: -20 + (400 - 200) gives 180.
    tweens().size(*pressed, sizeDeltaFor(*pressed, startSize * 2), kFlySeconds);
    co_await until(flight);
    co_await wait(kShowSeconds);
    if (!pressed) co_return;

    tweens().absolutePosition(*pressed, startPos, kReturnSeconds);
    // Worked out from the size the word has now: with a delta of 180 at 400 wide, going back to
    // 200 gives 180 + (200 - 400) = -20, the delta it began with.
    TweenRef shrink = tweens().size(*pressed, sizeDeltaFor(*pressed, startSize), kReturnSeconds);
    fadeOtherWords(*pressed, 1, kReturnSeconds);
    fadeGraphic(tweens(), questionImage.get(), 1, kReturnSeconds);
    if (Node* title = header()) fadePanelGroup(tweens(), *title, 1, kReturnSeconds);
    co_await until(shrink);
    co_await wait(kAfterReturnSeconds);

    if (pressed)
        if (Text* label = labelOf(*pressed)) label->bestFit = true;
    setUpSecondLevel();
    setWordGridEnabled(true);
}

// The question stays open: the pressed word reddens for 1 s, stays red for 0.7 s, and then the
// same words take touches again in new places.
Routine FindImageScript::wrongAnswerSecondLevel(NodeRef pressed)
{
    noteAnswer(false);
    if (soundManager) soundManager->playWrong();
    auto* background = pressed ? pressed->get<Image>() : nullptr;
    TweenRef reddening = background ? tweens().color(*background, kWrongRed, kRedSeconds) : TweenRef();
    setWordsInteractable(false);
    co_await until(reddening);
    co_await wait(kStayRedSeconds);
    // The image is looked up afresh, because the pointer taken before the waits may no longer be
    // valid.
    if (pressed)
        if (auto* stillThere = pressed->get<Image>()) stillThere->color = neededDefColor;
    // Each word's label and listener move with its node, so the right word is still the right one
    // wherever it lands.
    shuffleWordPlaces();
    setWordsInteractable(true);
}

// Moves the child standing at place i to a random place, for each i in turn. The order changes as
// the loop runs: with A B C, moving A to place 2 gives B C A, and the next step takes C. A word
// can therefore move twice or be passed over.
void FindImageScript::shuffleWordPlaces()
{
    if (!TextsPanel) return;
    int words = static_cast<int>(TextsPanel->childCount());
    for (int i = 0; i < words; ++i) TextsPanel->child(static_cast<size_t>(i))->setSiblingIndex(random().range(0, words));
}

void FindImageScript::setWordsInteractable(bool interactable)
{
    if (!TextsPanel) return;
    for (auto& word : TextsPanel->children())
        if (auto* button = word->get<Button>()) button->interactable = interactable;
}

// Background and label are separate graphics and are faded one by one. The pressed word is told
// apart by its node, not by its text.
void FindImageScript::fadeOtherWords(const Node& pressed, float alpha, float time)
{
    if (!TextsPanel) return;
    for (auto& word : TextsPanel->children()) {
        if (word.get() == &pressed) continue;
        fadeGraphic(tweens(), word->get<Image>(), alpha, time);
        fadeGraphic(tweens(), labelOf(*word), alpha, time);
    }
}

// With the grid on, the words' places follow their order in the panel; it has to be off while a
// word flies, or the layout could pull it back into its cell.
void FindImageScript::setWordGridEnabled(bool enabled)
{
    if (auto* grid = TextsPanel ? TextsPanel->get<GridLayout>() : nullptr) grid->setEnabled(enabled);
}

// Looked up by name from the parent of the words' panel at each call; null when there is none, so
// callers test it.
Node* FindImageScript::header() const
{
    Node* parent = TextsPanel ? TextsPanel->parent() : nullptr;
    return parent ? parent->find(kHeaderName) : nullptr;
}

}  // namespace chitayka
