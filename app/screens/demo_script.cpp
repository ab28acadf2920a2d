/*
 * Drives a small demonstration screen. bindFields ties the members to names, and onStart then
 * wires the buttons, sets the sun turning and starts a coroutine that counts seconds. The buttons,
 * panels, sun and label are tested before use, so a null one simply leaves its part out.
 */
#include "app/screens/demo_script.hpp"

#include <string>

#include "platform/engine.hpp"
#include "platform/field_binder.hpp"

namespace chitayka {

namespace {

constexpr float kPanelFadeSeconds = 0.5f;
constexpr float kSunTurnSeconds = 12.0f;

}  // namespace

void DemoScript::bindFields(FieldBinder& binder)
{
    binder.component("soundButton", soundButton);
    binder.component("panelButton", panelButton);
    binder.component("exitButton", exitButton);
    binder.component("panelA", panelA);
    binder.component("panelB", panelB);
    binder.node("sun", sun);
    binder.component("secondsLabel", secondsLabel);
    binder.sound("clickSound", clickSound);
    binder.node("tile", tile);
    binder.node("slot", slot);
}

void DemoScript::onStart()
{
    // The buttons live in this screen's tree, so they never outlive `this`.
    if (soundButton) soundButton->addListener([this] { audio().playOneShot(clickSound, 1.0f); });
    if (panelButton) panelButton->addListener([this] { swapPanels(); });
    if (exitButton) exitButton->addListener([this] { engine().backend().quit(); });
    // One turn of 360 degrees takes 12 seconds, 30 degrees a second, and the linear pace avoids a
    // slowdown where one turn meets the next.
    if (sun)
        tweens()
            .rotation(*sun, sun->localEuler() + Vec3{0, 0, -360}, kSunTurnSeconds, RotateMode::FullTurn)
            .linear()
            .loops(-1);
    start(countSeconds());
}

void DemoScript::swapPanels()
{
    showingA_ = !showingA_;
    for (PanelGroup* group : {panelA.get(), panelB.get()})
        if (group) tweens().alpha(*group, 0, kPanelFadeSeconds);
    // Started last, so it wins over the fade of the same panel.
    if (PanelGroup* shown = showingA_ ? panelA.get() : panelB.get()) tweens().alpha(*shown, 1, kPanelFadeSeconds);
}

Routine DemoScript::countSeconds()
{
    for (int seconds = 0;; ++seconds) {
        if (secondsLabel) secondsLabel->text = "Секунды: " + std::to_string(seconds);
        // The wait hands control back between counts; without it this endless loop would never let
        // a frame finish.
        co_await wait(1.0f);
    }
}

}  // namespace chitayka
