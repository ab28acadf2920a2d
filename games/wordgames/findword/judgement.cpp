// Judging a puzzle: each joined word green when the list holds it, red when not,
// 0.2 s apart; then the right sound and the next puzzle a second later, or the
// wrong sound and the check button turned into the next button.
#include <algorithm>

#include "games/wordgames/dragdrop/drop_rules.hpp"
#include "games/wordgames/findword/find_word_script.hpp"
#include "games/wordgames/word_colours.hpp"
#include "platform/engine.hpp"
#include "shell/constants.hpp"

namespace chitayka {

namespace {

constexpr float kColourSeconds = 0.2f;
constexpr float kBetweenWordsSeconds = 0.2f;
constexpr float kAfterRightSeconds = 1.0f;
constexpr float kNextButtonTurn = 180;
// A level-2 slot whose tile left it keeps only its revert button.
constexpr size_t kChildrenOfAnEmptiedSlot = 1;
// The judgement tints the image of every slot's second child.
constexpr size_t kTintedChild = 1;

void switchOffRevertButton(Node& slot)
{
    Node* revert = slot.find("RevertButton");
    if (!revert) return;
    if (auto* image = revert->get<Image>()) image->setEnabled(false);
    if (auto* button = revert->get<Button>()) button->setEnabled(false);
}

bool isListed(const std::string& word)
{
    const auto& list = Constants::wordsFinder;
    return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

Routine FindWordScript::checkWordsLevel1()
{
    showCheckButton(false);
    bool failed = false;
    // Half of the children as they stand at each step: the three slots. A slot
    // still waiting may be taken back meanwhile and is then judged as it stands.
    for (size_t i = 0; slotParentLevel1 && i < slotParentLevel1->childCount() / 2; ++i) {
        Node& slot = *slotParentLevel1->child(i);
        switchOffRevertButton(slot);
        if (!judgeWord(slot)) failed = true;
        co_await wait(kBetweenWordsSeconds);
    }
    notePuzzleAnswers();
    if (failed) {
        offerNextPuzzle(true);
        co_return;
    }
    if (soundManager) soundManager->playCorrect();
    co_await wait(kAfterRightSeconds);
    setUpFirstLevel();
}

Routine FindWordScript::checkWordsLevel2()
{
    showCheckButton(false);
    if (slotParentLevel2)
        for (auto& slot : slotParentLevel2->children()) switchOffRevertButton(*slot);
    bool failed = false;
    for (size_t i = 0; slotParentLevel2 && i < slotParentLevel2->childCount(); ++i) {
        Node& slot = *slotParentLevel2->child(i);
        // Its part went into another slot: nothing to judge here, and no wait.
        if (slot.childCount() == kChildrenOfAnEmptiedSlot) continue;
        if (!judgeWord(slot)) failed = true;
        co_await wait(kBetweenWordsSeconds);
    }
    notePuzzleAnswers();
    if (failed) {
        offerNextPuzzle(false);
        co_return;
    }
    if (soundManager) soundManager->playCorrect();
    co_await wait(kAfterRightSeconds);
    setUpSecondLevel();
}

// Green, with a white card, for a word of the list; red for any other join.
bool FindWordScript::judgeWord(Node& slot)
{
    Text* label = drop_rules::firstLabel(slot);
    bool right = label && isListed(label->text);
    if (right) joinedRight_.push_back(label->text);
    if (label) tweens().color(*label, right ? word_colours::kRight : word_colours::kWrong, kColourSeconds);
    if (right)
        if (Node* card = slot.child(kTintedChild))
            if (auto* image = card->get<Image>()) tweens().color(*image, word_colours::kWhite, kColourSeconds);
    return right;
}

void FindWordScript::notePuzzleAnswers()
{
    for (const std::string& word : puzzleWords_) {
        bool right = std::find(joinedRight_.begin(), joinedRight_.end(), word) != joinedRight_.end();
        playLog_.answer(engine(), word, right);
        practice_.answered(engine(), word, !right, right);
    }
    puzzleWords_.clear();
}

// The words stay coloured until the child asks for the next puzzle; they are not offered again.
void FindWordScript::offerNextPuzzle(bool firstLevel)
{
    if (soundManager) soundManager->playWrong();
    showCheckButton(true);
    if (!checkButton) return;
    Node& button = checkButton->node();
    if (auto* image = button.get<Image>())
        if (Image* back = backButton ? backButton->node().get<Image>() : nullptr) image->picture = back->picture;
    button.setLocalEuler({0, 0, kNextButtonTurn});
    checkButton->removeAllListeners();
    checkButton->addListener(whileAlive([this, firstLevel] { firstLevel ? setUpFirstLevel() : setUpSecondLevel(); }));
}

}  // namespace chitayka
