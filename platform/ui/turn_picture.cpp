/*
 * Shows its node while the canvas is upright and hides it otherwise, following the canvas's turns
 * from the start. While shown, a routine loops the phone's turn; each change stops the routine and
 * its tween before anything is shown again, so two loops never overlap.
 */
#include "platform/ui/turn_picture.hpp"

#include "platform/scene/field_binder.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

namespace {

constexpr float kStandSeconds = 0.7f;
constexpr float kTurnSeconds = 0.9f;
constexpr float kLieSeconds = 1.2f;

}  // namespace

void TurnPicture::bindFields(FieldBinder& binder) { binder.node("phone", phone); }

void TurnPicture::onStart()
{
    auto* canvas = node().root().get<Canvas>();
    if (!canvas) return;
    canvas->onTurn(whileAlive([this](bool upright) { show(upright); }));
    // Handlers run only on a change, so the present state has to be applied by hand.
    show(canvas->upright());
}

void TurnPicture::show(bool upright)
{
    stopAllRoutines();
    turning_.kill();
    if (Node* shown = phone.get()) shown->setLocalEuler({});
    node().setActive(upright);
    if (!upright) return;
    // Over whatever the screen has added since (an end panel, a copied card).
    node().setAsLastSibling();
    start(turnThePhone());
}

Routine TurnPicture::turnThePhone()
{
    while (Node* shown = phone.get()) {
        shown->setLocalEuler({});
        co_await wait(kStandSeconds);
        // The phone may have gone during the wait, so it is looked up afresh.
        if (!phone.get()) break;
        turning_ = tweens().rotation(*phone.get(), {0, 0, 90}, kTurnSeconds).ease(Ease::InOutQuad);
        co_await until(turning_);
        co_await wait(kLieSeconds);
    }
}

}  // namespace chitayka
