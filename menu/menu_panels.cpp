// How the menu makes room for a side panel: its areas fade, touches wait, and
// the panel grows in; and the highlight pop-in that the information panel uses.
#include "menu/menu_script.hpp"

#include "platform/engine.hpp"
#include "shell/panel_groups.hpp"

namespace chitayka {

namespace {

constexpr float kPanelOpenSeconds = 1.5f;
constexpr float kPanelCloseSeconds = 0.5f;
constexpr float kMenuFadeOutSeconds = 0.5f;
constexpr float kMenuFadeInSeconds = 1.5f;
constexpr float kSidePanelInputPauseSeconds = 1.5f;

constexpr float kPopInDelaySeconds = 1.0f;
constexpr float kPopInFadeSeconds = 0.5f;
constexpr float kPopInStepSeconds = 0.2f;

}  // namespace

void MenuScript::FadeUI(float fade, float time)
{
    bool takesTouches = fade != 0;
    NodeRef areas[] = {menuButtonsHolder, SunObject, TrainObject};
    for (const NodeRef& area : areas)
        if (area) fadePanelGroup(tweens(), *area, fade, time);
    // At once, while the fades run: a fading menu takes no touches from the first frame.
    for (const NodeRef& area : areas)
        if (area) SetupPanelGroup(*area, takesTouches);
}

void MenuScript::SetupPanelGroup(Node& node, bool flag) { setPanelGroupLive(node, flag); }

void MenuScript::DisableInputs(float time) { start(pauseInput(time)); }

Routine MenuScript::pauseInput(float time)
{
    if (inputHolder) inputHolder->setEnabled(false);
    co_await wait(time);
    // The first pause to end lets touches in again, even if another is still running.
    if (inputHolder) inputHolder->setEnabled(true);
}

Routine MenuScript::StartChpunking(NodeRef parentForObjects)
{
    if (!parentForObjects) co_return;
    for (const auto& child : parentForObjects->children())
        if (auto* group = child->get<PanelGroup>()) group->alpha = 0;
    co_await wait(kPopInDelaySeconds);
    for (size_t i = 0; parentForObjects && i < parentForObjects->childCount(); ++i) {
        fadePanelGroup(tweens(), *parentForObjects->child(i), 1, kPopInFadeSeconds);
        co_await wait(kPopInStepSeconds);
    }
}

void MenuScript::beginOpeningSidePanel(Node& panel)
{
    playButtonClick();
    fadePanelGroup(tweens(), panel, 1, kPanelOpenSeconds);
    tweens().scale(panel, 1.0f, kPanelOpenSeconds);
    SetupPanelGroup(panel, true);
    FadeUI(0, kMenuFadeOutSeconds);
    openedSidePanel_ = panel.ref();
}

void MenuScript::openSidePanel(Node& panel)
{
    beginOpeningSidePanel(panel);
    DisableInputs(kSidePanelInputPauseSeconds);
}

void MenuScript::closeSidePanel(Node& panel)
{
    playButtonClick();
    fadePanelGroup(tweens(), panel, 0, kPanelCloseSeconds);
    tweens().scale(panel, 0.0f, kPanelCloseSeconds);
    SetupPanelGroup(panel, false);
    FadeUI(1, kMenuFadeInSeconds);
    DisableInputs(kSidePanelInputPauseSeconds);
    openedSidePanel_ = {};
}

Button* MenuScript::backKeyButton() const
{
    // A side panel covers the menu: the key closes it, as its close button would.
    if (Node* panel = openedSidePanel_.get())
        if (Node* close = panel->find("CloseButton")) return close->get<Button>();
    return exitButton.get();
}

void MenuScript::SetupInfoPanel() { infoCards_.build(); }

}  // namespace chitayka
