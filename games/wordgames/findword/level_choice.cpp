// The level choice: the two level buttons slide apart and a level's panel hops
// in; back closes it again.
#include "games/wordgames/findword/find_word_script.hpp"

#include "platform/engine.hpp"
#include "shell/constants.hpp"
#include "shell/panel_groups.hpp"

namespace chitayka {

namespace {

constexpr float kLevelButtonsSeconds = 0.7f;
constexpr float kLevelButtonsOutX = 1000;  // beyond the widest screen (their holder is scaled up)
constexpr float kLevelButtonsHomeX = 256;
constexpr float kBeforePanelSeconds = 0.2f;

// A level panel hops up from 100 px below its place and grows from nothing.
constexpr float kPanelDropY = -100;
constexpr float kPanelHopHeight = 50;
constexpr float kPanelHopSeconds = 1.0f;
constexpr float kPanelScaleSeconds = 1.5f;

}  // namespace

void FindWordScript::wireLevelButton(Button& button, bool firstLevel)
{
    button.addListener(whileAlive([this, firstLevel] {
        // One level opens per press: the choice takes no second press while the
        // buttons slide away.
        if (levelChoosePanel) setPanelGroupLive(*levelChoosePanel, false);
        start(firstLevel ? openLevel1() : openLevel2());
        playButtonClick();
        isFirstLevel = firstLevel;
    }));
}

Routine FindWordScript::openLevel1()
{
    moveLevelButtons(-kLevelButtonsOutX, kLevelButtonsOutX);
    co_await wait(kBeforePanelSeconds);
    openLevel(level1Panel.get());
    setUpFirstLevel();
    setUpBackButton(1);
}

Routine FindWordScript::openLevel2()
{
    moveLevelButtons(-kLevelButtonsOutX, kLevelButtonsOutX);
    co_await wait(kBeforePanelSeconds);
    openLevel(level2Panel.get());
    setUpSecondLevel();
    setUpBackButton(2);
}

// The panel hops in and takes over the screen; the level starts on the full list, shuffled.
void FindWordScript::openLevel(Node* panel)
{
    if (panel) {
        RectTransform& rect = panel->rect();
        rect.setOffsetMin({rect.offsetMin().x, kPanelDropY});
        rect.setOffsetMax({rect.offsetMax().x, kPanelDropY});
        tweens().anchoredJump(*panel, {0, 0}, kPanelHopHeight, 1, kPanelHopSeconds);
        tweens().scale(*panel, 1, kPanelScaleSeconds);
        switchToPanel(*panel);
    }
    words = Constants::wordsFinder;
    Constants::Shuffle(words);
}

void FindWordScript::closeLevel1() { closeLevel(level1Panel.get()); }

void FindWordScript::closeLevel2() { closeLevel(level2Panel.get()); }

// The puzzle stays as it stands until the level is opened again. The check button,
// which stands outside the level panels, goes with the level: pressed on the level
// choice it would judge, or rebuild, a level that is closed.
void FindWordScript::closeLevel(Node* panel)
{
    showCheckButton(false);
    if (panel) {
        tweens().anchoredJump(*panel, {0, kPanelDropY}, kPanelHopHeight, 1, kPanelHopSeconds);
        tweens().scale(*panel, 0, kPanelScaleSeconds);
    }
    if (levelChoosePanel) switchToPanel(*levelChoosePanel);
    moveLevelButtons(-kLevelButtonsHomeX, kLevelButtonsHomeX);
    setUpBackButton(0);
}

void FindWordScript::moveLevelButtons(float level1X, float level2X)
{
    if (level1Button) tweens().localX(level1Button->node(), level1X, kLevelButtonsSeconds);
    if (level2Button) tweens().localX(level2Button->node(), level2X, kLevelButtonsSeconds);
}

}  // namespace chitayka
