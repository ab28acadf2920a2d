// The mode choice panel and the letters panel that it opens and closes.
#include "games/syllables/letters_script.hpp"


namespace chitayka {

Routine LettersScript::selectLetters()
{
    slideLevelButtons(Vowel_Consonant.get(), Consonant_Vowel.get(), true);
    co_await wait(kBeforePanelSeconds);
    openLettersPanel();
}

void LettersScript::openLettersPanel()
{
    if (lettersPanel) hopPanelIn(*lettersPanel);
    lettersPanelOpen = true;
    setUpBackButton(1);
    if (lettersPanel) switchToPanel(*lettersPanel);
}

void LettersScript::closeLettersPanel()
{
    if (lettersPanel) hopPanelOut(*lettersPanel);
    lettersPanelOpen = false;
    slideLevelButtons(Vowel_Consonant.get(), Consonant_Vowel.get(), false);
    setUpBackButton(0);
    if (levelChoosePanel) switchToPanel(*levelChoosePanel);
}

}  // namespace chitayka
