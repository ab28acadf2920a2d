// Opening a level from the level-choice panel and closing it again: the level
// buttons slide apart, the level's panel hops up and grows, and back again.
#include "games/pictures/find_image_script.hpp"


namespace chitayka {

Routine FindImageScript::openLevel1() { return openLevel(1); }

Routine FindImageScript::openLevel2() { return openLevel(2); }

Routine FindImageScript::openLevel(int level)
{
    slideLevelButtons(level1Button.get(), level2Button.get(), true);
    co_await wait(kBeforePanelSeconds);
    Node* panel = (level == 1 ? level1Panel : level2Panel).get();
    if (panel) {
        hopPanelIn(*panel);
        switchToPanel(*panel);
    }
    setUpList();
    if (level == 1)
        setUpFirstLevel();
    else
        setUpSecondLevel();
    setUpBackButton(level);
}

void FindImageScript::closeLevel1() { closeLevel(level1Panel.get()); }

void FindImageScript::closeLevel2() { closeLevel(level2Panel.get()); }

void FindImageScript::closeLevel(Node* panel)
{
    if (panel) hopPanelOut(*panel);
    if (levelChoosePanel) switchToPanel(*levelChoosePanel);
    slideLevelButtons(level1Button.get(), level2Button.get(), false);
    setUpBackButton(0);
}

}  // namespace chitayka
