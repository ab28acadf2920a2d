/*
 * Carries out the panel switching, level-choice motion and back navigation that the game screens
 * share. The managers are taken in onBeforeStart, and the click and the back key check them before
 * use. Panel switches work on the alpha and the input flags of panel groups, while the level
 * choice moves and scales nodes through tweens. A back press runs from the button's listeners
 * through backAction to the menu.
 */
#include "shell/game_controller.hpp"

#include "platform/engine.hpp"
#include "platform/scene/field_binder.hpp"
#include "shell/panel_groups.hpp"

namespace chitayka {

namespace {

constexpr float kPanelSwitchSeconds = 1.0f;
constexpr const char* kMenuScreen = "Menu";

}  // namespace

void ScreenController::onBeforeStart()
{
    singleton = Singleton::instance;
    soundManager = SoundManager::instance;
}

void ScreenController::playButtonClick()
{
    if (soundManager) soundManager->playButtonClick();
}

void GameController::bindFields(FieldBinder& binder)
{
    binder.component("BackButton", BackButton);
    binder.component("backButton", BackButton);
}

Button* GameController::backKeyButton() const
{
    // The end panel covers the whole screen: a finger could reach only its buttons.
    if (singleton)
        if (Button* endPanelBack = singleton->endPanelBackButton()) return endPanelBack;
    return BackButton.get();
}

void GameController::FadePanelGroups(float fade, float time)
{
    for (PanelGroup* group : activePanelGroups(engine())) {
        tweens().alpha(*group, fade, time);
        setPanelGroupLive(*group, false);
    }
}

void GameController::showPanelGroup(Node& trr, float time)
{
    fadePanelGroup(tweens(), trr, 1, time);
    setPanelGroupLive(trr, true);
}

void GameController::switchToPanel(Node& panel)
{
    // The fade-out goes first because it also makes the chosen panel inert when that one is
    // active; in the other order the new panel would end up ignoring touches.
    FadePanelGroups(0, kPanelSwitchSeconds);
    showPanelGroup(panel, kPanelSwitchSeconds);
}

namespace {

constexpr float kLevelButtonsSeconds = 0.7f;
constexpr float kLevelButtonsOutX = 1000;  // off the screen
constexpr float kLevelButtonsHomeX = 256;

// A working panel hops up from 100 px below its place.
constexpr float kPanelDropY = -100;
constexpr float kPanelHopHeight = 50;
constexpr float kPanelHopSeconds = 1.0f;
constexpr float kPanelScaleSeconds = 1.5f;

}  // namespace

void GameController::slideLevelButtons(Button* left, Button* right, bool apart)
{
    float x = apart ? kLevelButtonsOutX : kLevelButtonsHomeX;
    auto slide = [this, apart](Button* button, float toX) {
        if (!button) return;
        button->interactable = !apart;
        tweens().localX(button->node(), toX, kLevelButtonsSeconds);
    };
    // The targets mirror each other: apart sends the left button to -1000 and the right to 1000,
    // and home is -256 and 256.
    slide(left, -x);
    slide(right, x);
}

void GameController::hopPanelIn(Node& panel)
{
    RectTransform& rect = panel.rect();
    // Both vertical offsets get the same value and the horizontal ones are kept, so the hop starts
    // from the same height wherever the panel was left.
    rect.setOffsetMin({rect.offsetMin().x, kPanelDropY});
    rect.setOffsetMax({rect.offsetMax().x, kPanelDropY});
    tweens().anchoredJump(panel, {0, 0}, kPanelHopHeight, 1, kPanelHopSeconds);
    tweens().scale(panel, 1, kPanelScaleSeconds);
}

void GameController::hopPanelOut(Node& panel)
{
    tweens().anchoredJump(panel, {0, kPanelDropY}, kPanelHopHeight, 1, kPanelHopSeconds);
    tweens().scale(panel, 0, kPanelScaleSeconds);
}

void GameController::setUpBackButton(int level)
{
    Button* button = BackButton.get();
    if (!button) return;
    // Clearing first lets a screen set the button up again for another level without the earlier
    // level's handlers still firing.
    button->removeAllListeners();
    button->addListener(whileAlive([this, level] {
        playButtonClick();
        onBackClick(level);
    }));
    // Kept apart from the click so that a screen can override backAction without losing the sound.
    button->addListener(whileAlive([this, level] { backAction(level); }));
}

void GameController::setUpBackButtonToMenu()
{
    Button* button = BackButton.get();
    if (!button) return;
    button->removeAllListeners();
    button->addListener(whileAlive([this] {
        playButtonClick();
        loadMenu();
    }));
}

void GameController::backAction(int level)
{
    if (level == 0) loadMenu();
}

void GameController::loadMenu() { screens().load(kMenuScreen); }

void GameController::log(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) engine().log(line);
}

}  // namespace chitayka
