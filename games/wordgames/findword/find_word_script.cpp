#include "games/wordgames/findword/find_word_script.hpp"

#include "platform/scene/field_binder.hpp"

namespace chitayka {

namespace {

constexpr int kLevelChoice = 0;
constexpr int kLevel1 = 1;
constexpr int kLevel2 = 2;
// The check button shows once this many tiles are placed: every slot is then filled.
constexpr int32_t kJoinsLevel1 = 3;
constexpr int32_t kJoinsLevel2 = 6;

}  // namespace

void FindWordScript::bindFields(FieldBinder& binder)
{
    binder.component("level1Button", level1Button);
    binder.component("level2Button", level2Button);
    binder.node("level1Panel", level1Panel);
    binder.node("level2Panel", level2Panel);
    binder.templ("Level1SlotTemplate", Level1SlotTemplate);
    binder.templ("Level1DraggableTemplate", Level1DraggableTemplate);
    binder.templ("SlotLevel2Template", SlotLevel2Template);
    GameController::bindFields(binder);
    binder.component("checkButton", checkButton);
    binder.node("slotParentLevel1", slotParentLevel1);
    binder.node("slotParentLevel2", slotParentLevel2);
    binder.node("levelChoosePanel", levelChoosePanel);
}

void FindWordScript::onStart()
{
    setUpBackButton(kLevelChoice);
    if (level1Button) wireLevelButton(*level1Button, true);
    if (level2Button) wireLevelButton(*level2Button, false);
    if (checkButton)
        if (auto* image = checkButton->node().get<Image>()) checkButtonPicture = image->picture;
}

void FindWordScript::ListenerForWords(bool wordAttached)
{
    if (soundManager) soundManager->playSoundOneShot(soundManager->hitClip);
    setWordsCounter += wordAttached ? 1 : -1;
    // A level-1 slot still waiting for its turn may be taken back and filled again
    // while the puzzle is judged. The judgement under way ends with the next button
    // or the next puzzle; a second one would build a puzzle over that one.
    bool allFilled = isFirstLevel ? setWordsCounter == kJoinsLevel1 : setWordsCounter == kJoinsLevel2;
    showCheckButton(allFilled && !judgement.isRunning());
}

void FindWordScript::onBackClick(int)
{
    setWordsCounter = 0;
    isFirstLevel = false;
}

// Inside a level, back stops a judgement or an opening under way before it closes the level.
void FindWordScript::backAction(int level)
{
    switch (level) {
    case kLevel1:
        stopAllRoutines();
        closeLevel1();
        return;
    case kLevel2:
        stopAllRoutines();
        closeLevel2();
        return;
    default:
        GameController::backAction(level);
    }
}

void FindWordScript::showCheckButton(bool shown)
{
    if (checkButton) checkButton->node().setActive(shown);
}

}  // namespace chitayka
