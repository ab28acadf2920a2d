// The level choice: the two level buttons slide apart and a level's panel hops
// in; back closes it again.
#include "games/wordgames/findword/find_word_script.hpp"

#include "platform/engine.hpp"
#include "shell/constants.hpp"

namespace chitayka {

void FindWordScript::wireLevelButton(Button& button, bool firstLevel)
{
    button.addListener(whileAlive([this, firstLevel] {
        // The opening slides both level buttons away at once, and they take no
        // second press until the level closes.
        start(firstLevel ? openLevel1() : openLevel2());
        playButtonClick();
        isFirstLevel = firstLevel;
    }));
}

Routine FindWordScript::openLevel1()
{
    slideLevelButtons(level1Button.get(), level2Button.get(), true);
    co_await wait(kBeforePanelSeconds);
    openLevel(level1Panel.get());
    setUpFirstLevel();
    setUpBackButton(1);
}

Routine FindWordScript::openLevel2()
{
    slideLevelButtons(level1Button.get(), level2Button.get(), true);
    co_await wait(kBeforePanelSeconds);
    openLevel(level2Panel.get());
    setUpSecondLevel();
    setUpBackButton(2);
}

// The panel hops in and takes over the screen; the level starts on the full list, shuffled.
void FindWordScript::openLevel(Node* panel)
{
    if (panel) {
        hopPanelIn(*panel);
        switchToPanel(*panel);
    }
    words = Constants::wordsFinder;
    Constants::Shuffle(words);
    practice_.begin(engine(), words);
}

void FindWordScript::closeLevel1() { closeLevel(level1Panel.get()); }

void FindWordScript::closeLevel2() { closeLevel(level2Panel.get()); }

// The puzzle stays as it stands until the level is opened again. The check button,
// which stands outside the level panels, goes with the level: pressed on the level
// choice it would judge, or rebuild, a level that is closed.
void FindWordScript::closeLevel(Node* panel)
{
    showCheckButton(false);
    if (panel) hopPanelOut(*panel);
    if (levelChoosePanel) switchToPanel(*levelChoosePanel);
    slideLevelButtons(level1Button.get(), level2Button.get(), false);
    setUpBackButton(0);
}

}  // namespace chitayka
