/*
 * Binds the screen's fields to the layout, readies the screen on start and answers the back
 * button. A mode press stores the mode and starts the routine that opens the consonant board; a
 * press there opens the player. Back then works by level: 2 closes the player, 1 the board, and
 * other levels go to the base class.
 */
#include "games/syllables/letters_script.hpp"

#include "platform/scene/field_binder.hpp"
#include "shell/letter_sounds.hpp"

namespace chitayka {

void LettersScript::bindFields(FieldBinder& binder)
{
    binder.component("Consonant_Vowel", Consonant_Vowel);
    binder.component("Vowel_Consonant", Vowel_Consonant);
    GameController::bindFields(binder);
    binder.node("lettersPanel", lettersPanel);
    binder.node("lettersGrid", lettersGrid);
    binder.node("GridText", GridText);
    binder.node("workerLettersPanel", workerLettersPanel);
    binder.node("left_letter", left_letter);
    binder.node("right_letter", right_letter);
    binder.component("nextLetterButton", nextLetterButton);
    binder.component("PlayPauseToggle", PlayPauseToggle);
    binder.component("LetterSoundToggle", LetterSoundToggle);
    binder.component("nextButton", nextButton);
    binder.nodes("letterImages", letterImages);
    binder.node("levelChoosePanel", levelChoosePanel);
}

void LettersScript::onStart()
{
    findTiles();
    setUpBackButton(0);
    if (Consonant_Vowel) wireModeButton(*Consonant_Vowel, letter_sounds::kConsonantVowelMode);
    if (Vowel_Consonant) wireModeButton(*Vowel_Consonant, letter_sounds::kVowelConsonantMode);
    colourLetters();
    wireLetterSoundToggle();
}

void LettersScript::findTiles()
{
    if (left_letter) {
        left_letter_text = left_letter->findInSubtree<Text>();
        // Read at the start, while the tiles still have the layout's colours: colourTiles repaints
        // both, swapped in vowel–consonant mode, so a later reading could mix them up.
        if (auto* background = left_letter->get<Image>()) consonantColor = background->color;
    }
    if (right_letter) {
        right_letter_text = right_letter->findInSubtree<Text>();
        if (auto* background = right_letter->get<Image>()) vowelColor = background->color;
    }
}

void LettersScript::wireModeButton(Button& button, int mode)
{
    button.addListener(whileAlive([this, mode] {
        // The routine waits before it opens the board, so _mode is set before a board press can
        // read it.
        start(selectLetters());
        clickSound();
        _mode = mode;
    }));
}

void LettersScript::wireLetterSoundToggle()
{
    if (!LetterSoundToggle || !soundManager) return;
    // Set before it is wired, so that starting the screen stores nothing.
    LetterSoundToggle->setIsOnWithoutNotify(soundManager->isLetterSoundsOn);
    LetterSoundToggle->addListener(whileAlive([this](bool on) {
        // Checked again at the press, which comes long after the wiring.
        if (!soundManager) return;
        clickSound();
        soundManager->storeLetterSoundsOn(on);
    }));
}

void LettersScript::backAction(int level)
{
    switch (level) {
    case 1:
        closeLettersPanel();  // an opening of the player still under way goes on
        return;
    case 2:
        // The run stops before the player closes; otherwise its next step would speak and write a
        // vowel onto a tile just cleared.
        stopAllRoutines();
        closeWorkerLettersPanel();
        return;
    default:
        GameController::backAction(level);
    }
}

void LettersScript::clickSound()
{
    if (soundManager) soundManager->playButtonClick();
}

}  // namespace chitayka
