// The mode choice panel and the letters panel that it opens and closes.
#include "games/syllables/letters_script.hpp"

#include "platform/motion/tween.hpp"

namespace chitayka {

namespace {

constexpr float kModeButtonsSeconds = 0.7f;
constexpr float kModeButtonsOutX = 1000;  // off the screen
constexpr float kModeButtonsHomeX = 256;
constexpr float kBeforePanelSeconds = 0.2f;

// The letters panel hops up from 100 px below its place.
constexpr float kPanelDropY = -100;
constexpr float kPanelHopHeight = 50;
constexpr float kPanelHopSeconds = 1.0f;
constexpr float kPanelScaleSeconds = 1.5f;

}  // namespace

Routine LettersScript::selectLetters()
{
    moveModeButtons(kModeButtonsOutX, -kModeButtonsOutX);
    co_await wait(kBeforePanelSeconds);
    openLettersPanel();
}

void LettersScript::openLettersPanel()
{
    if (lettersPanel) {
        RectTransform& rect = lettersPanel->rect();
        rect.setOffsetMin({rect.offsetMin().x, kPanelDropY});
        rect.setOffsetMax({rect.offsetMax().x, kPanelDropY});
        tweens().anchoredJump(*lettersPanel, {0, 0}, kPanelHopHeight, 1, kPanelHopSeconds);
        tweens().scale(*lettersPanel, 1, kPanelScaleSeconds);
    }
    lettersPanelOpen = true;
    setUpBackButton(1);
    if (lettersPanel) switchToPanel(*lettersPanel);
}

void LettersScript::closeLettersPanel()
{
    if (lettersPanel) {
        tweens().anchoredJump(*lettersPanel, {0, kPanelDropY}, kPanelHopHeight, 1, kPanelHopSeconds);
        tweens().scale(*lettersPanel, 0, kPanelScaleSeconds);
    }
    lettersPanelOpen = false;
    moveModeButtons(kModeButtonsHomeX, -kModeButtonsHomeX);
    setUpBackButton(0);
    if (levelChoosePanel) switchToPanel(*levelChoosePanel);
}

void LettersScript::moveModeButtons(float consonantVowelX, float vowelConsonantX)
{
    if (Consonant_Vowel) tweens().localX(Consonant_Vowel->node(), consonantVowelX, kModeButtonsSeconds);
    if (Vowel_Consonant) tweens().localX(Vowel_Consonant->node(), vowelConsonantX, kModeButtonsSeconds);
}

}  // namespace chitayka
