// Opening a level from the level-choice panel and closing it again: the level
// buttons slide apart, the level's panel hops up and grows, and back again.
#include "games/pictures/find_image_script.hpp"

#include "platform/motion/tween.hpp"

namespace chitayka {

namespace {

constexpr float kLevelButtonsSeconds = 0.7f;
constexpr float kLevelButtonsOutX = 1000;  // off the screen
constexpr float kLevelButtonsHomeX = 256;
constexpr float kBeforePanelSeconds = 0.2f;

// A level panel hops up from 100 px below its place and grows from nothing.
constexpr float kPanelDropY = -100;
constexpr float kPanelHopHeight = 50;
constexpr float kPanelHopSeconds = 1.0f;
constexpr float kPanelScaleSeconds = 1.5f;

}  // namespace

Routine FindImageScript::openLevel1() { return openLevel(1); }

Routine FindImageScript::openLevel2() { return openLevel(2); }

Routine FindImageScript::openLevel(int level)
{
    moveLevelButtons(-kLevelButtonsOutX, kLevelButtonsOutX);
    co_await wait(kBeforePanelSeconds);
    Node* panel = (level == 1 ? level1Panel : level2Panel).get();
    if (panel) {
        RectTransform& rect = panel->rect();
        rect.setOffsetMin({rect.offsetMin().x, kPanelDropY});
        rect.setOffsetMax({rect.offsetMax().x, kPanelDropY});
        tweens().anchoredJump(*panel, {0, 0}, kPanelHopHeight, 1, kPanelHopSeconds);
        tweens().scale(*panel, 1, kPanelScaleSeconds);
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
    if (panel) {
        tweens().anchoredJump(*panel, {0, kPanelDropY}, kPanelHopHeight, 1, kPanelHopSeconds);
        tweens().scale(*panel, 0, kPanelScaleSeconds);
    }
    if (levelChoosePanel) switchToPanel(*levelChoosePanel);
    moveLevelButtons(-kLevelButtonsHomeX, kLevelButtonsHomeX);
    setUpBackButton(0);
}

void FindImageScript::moveLevelButtons(float level1X, float level2X)
{
    if (level1Button) tweens().localX(level1Button->node(), level1X, kLevelButtonsSeconds);
    if (level2Button) tweens().localX(level2Button->node(), level2X, kLevelButtonsSeconds);
}

}  // namespace chitayka
