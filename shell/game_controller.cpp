#include "shell/game_controller.hpp"

#include "platform/engine.hpp"
#include "shell/panel_groups.hpp"

namespace chitayka {

namespace {

constexpr float kPanelSwitchSeconds = 1.0f;
constexpr const char* kMenuScreen = "Menu";

}  // namespace

void GameController::takeManagers()
{
    singleton = Singleton::instance;
    soundManager = SoundManager::instance;
}

void GameController::FadePanelGroups(float fade, float time)
{
    for (PanelGroup* group : activePanelGroups(engine())) {
        tweens().alpha(*group, fade, time);
        makeInert(*group);
    }
}

void GameController::showPanelGroup(Node& trr, float time)
{
    auto* group = trr.get<PanelGroup>();
    if (!group) return;
    tweens().alpha(*group, 1, time);
    makeLive(*group);
}

void GameController::switchToPanel(Node& panel)
{
    FadePanelGroups(0, kPanelSwitchSeconds);
    showPanelGroup(panel, kPanelSwitchSeconds);
}

void GameController::setUpBackButton(int level)
{
    Button* button = backButtonWidget();
    if (!button) return;
    button->removeAllListeners();
    // Handlers hold a weak handle: the button may outlive this controller by a frame.
    Ref<GameController> self(this);
    button->addListener([self, level] {
        if (!self) return;
        if (self->soundManager) self->soundManager->playButtonClick();
        self->onBackClick(level);
    });
    button->addListener([self, level] {
        if (self) self->backAction(level);
    });
}

void GameController::setUpBackButtonToMenu()
{
    Button* button = backButtonWidget();
    if (!button) return;
    button->removeAllListeners();
    Ref<GameController> self(this);
    button->addListener([self] {
        if (!self) return;
        if (self->soundManager) self->soundManager->playButtonClick();
        self->loadMenu();
    });
}

void GameController::backAction(int level)
{
    if (level == 0) loadMenu();
}

void GameController::loadMenu() { screens().load(kMenuScreen); }

}  // namespace chitayka
