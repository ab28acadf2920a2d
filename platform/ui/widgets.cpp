#include "platform/ui/widgets.hpp"

namespace chitayka {

// A handler may remove every handler or destroy this button's node; the handlers
// run from a copy, and nothing of `this` is touched once the first one has run.
void Button::click()
{
    std::vector<Handler> handlers = handlers_;
    for (Handler& handler : handlers)
        if (handler) handler();
}

void Button::hold(bool down)
{
    std::vector<HoldHandler> handlers = holdHandlers_;
    for (HoldHandler& handler : handlers)
        if (handler) handler(down);
}

void Toggle::setIsOn(bool on)
{
    bool changed = on != isOn_;
    setIsOnWithoutNotify(on);
    if (!changed) return;
    // Same care as Button::click: a handler may drop the handlers or the toggle itself.
    std::vector<Handler> handlers = handlers_;
    for (Handler& handler : handlers)
        if (handler) handler(on);
}

void Toggle::setIsOnWithoutNotify(bool on)
{
    isOn_ = on;
    // Also when unchanged: a toggle set up from a layout starts with its graphic in step.
    if (Node* shown = graphic.get()) shown->setActive(on);
}

}  // namespace chitayka
