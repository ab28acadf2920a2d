#include "games/wordgames/makeword/make_word_script.hpp"

#include "platform/scene/field_binder.hpp"
#include "shell/letter_sounds.hpp"

namespace chitayka {

void MakeWordScript::bindFields(FieldBinder& binder)
{
    binder.textResource("imageWordsAsset", imageWordsAsset, imageWordsFile_);
    GameController::bindFields(binder);
    binder.component("checkButton", checkButton);
    binder.component("img", img);
    binder.node("slotsParent", slotsParent);
    binder.node("draggablesParent", draggablesParent);
    binder.templ("slot", slot);
    binder.templ("draggableChar", draggableChar);
}

std::vector<std::string> MakeWordScript::reasonsNotToOpen() const
{
    ListReading<makeword::ImageWord> reading = readImageWords();
    return reading.nothingUsable() ? reading.problems : std::vector<std::string>();
}

void MakeWordScript::onStart()
{
    setUpBackButtonToMenu();
    addDataToImageWords();
    makeWord();
    // The judgement's own colours and sounds answer this press; it plays no click.
    // The revert buttons stay live while a word is judged, so the button may show
    // again before the verdict: a press then does nothing, or a right word would
    // move on twice, past a picture never seen.
    if (checkButton) checkButton->addListener(whileAlive([this] {
            if (judgement.isRunning()) return;
            showCheckButton(false);
            checkAnswer();
        }));
}

void MakeWordScript::ListenerForWord(bool wordAttached)
{
    if (soundManager) soundManager->playSoundOneShot(soundManager->hitClip);
    setWordsCounter += wordAttached ? 1 : -1;
    showCheckButton(slotsParent && setWordsCounter == static_cast<int32_t>(slotsParent->childCount()));
}

void MakeWordScript::ListenerForBeginDrag(const std::string& letter)
{
    if (soundManager) letter_sounds::playSingleLetter(*soundManager, letter);
}

void MakeWordScript::showCheckButton(bool shown)
{
    if (checkButton) checkButton->node().setActive(shown);
}

}  // namespace chitayka
