// The pointer's life: press, moves, release; buttons and toggles, drag and drop.
#include "platform/input/input.hpp"

#include <cmath>

#include "platform/scene/behaviour.hpp"
#include "platform/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

namespace {

Button* enabledButtonOf(const Node& node)
{
    for (Button* button : node.getAll<Button>())
        if (button->enabled()) return button;
    return nullptr;
}

Toggle* enabledToggleOf(const Node& node)
{
    for (Toggle* toggle : node.getAll<Toggle>())
        if (toggle->enabled()) return toggle;
    return nullptr;
}

// The node whose button or toggle a touch on `hit` presses. A switched-off button
// passes the press to its parents; an inert one keeps it.
NodeRef clickableAt(Node* hit)
{
    for (Node* n = hit; n; n = n->parent())
        if (enabledButtonOf(*n) || enabledToggleOf(*n)) return n->ref();
    return {};
}

void click(Node& target)
{
    bool groupsAllow = groupStateOf(target).interactable;
    if (Button* button = enabledButtonOf(target)) {
        if (button->interactable && groupsAllow) button->click();
        return;
    }
    if (Toggle* toggle = enabledToggleOf(target))
        if (toggle->interactable && groupsAllow) toggle->setIsOn(!toggle->isOn());
}

// The nearest behaviour at or above `hit` that answers `wants` and is switched on.
template <class Wants>
Behaviour* nearestBehaviour(Node* hit, Wants wants)
{
    for (Node* n = hit; n; n = n->parent())
        for (Behaviour* behaviour : n->getAll<Behaviour>())
            if (behaviour->enabled() && wants(*behaviour)) return behaviour;
    return nullptr;
}

Behaviour* dragHandlerAt(Node* hit)
{
    return nearestBehaviour(hit, [](const Behaviour& b) { return b.handlesDrag(); });
}

Behaviour* dropTargetAt(Node* hit)
{
    return nearestBehaviour(hit, [](const Behaviour& b) { return b.handlesDrop(); });
}

// A drop may hide or destroy the dragged tile; such a tile hears nothing more.
Behaviour* stillListening(const Ref<Behaviour>& dragged)
{
    Behaviour* behaviour = dragged.get();
    return behaviour && behaviour->node().activeInHierarchy() ? behaviour : nullptr;
}

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void Input::deliver(const PointerEvent& event)
{
    Vec2 canvasPoint = engine_.viewport().toCanvas(event.screen);
    switch (event.type) {
    case PointerEvent::Type::Down:
        if (pressed_) return;  // a second finger while the first is down
        pointerScreen_ = event.screen;
        press(canvasPoint);
        return;
    case PointerEvent::Type::Move:
        pointerScreen_ = event.screen;
        if (pressed_) move(canvasPoint);
        return;
    case PointerEvent::Type::Up:
        if (!pressed_) return;
        pointerScreen_ = event.screen;
        release(canvasPoint);
        return;
    }
}

void Input::press(Vec2 canvasPoint)
{
    pressed_ = true;
    pressPoint_ = canvasPoint;
    Node* hit = hitTest(canvasPoint);
    pressTarget_ = clickableAt(hit);
    dragHandler_ = dragHandlerAt(hit);
    dragged_ = {};
}

void Input::move(Vec2 canvasPoint)
{
    if (!dragged_) {
        Behaviour* candidate = dragHandler_.get();
        if (!candidate || !candidate->isLive() || distance(canvasPoint, pressPoint_) <= dragThreshold) return;
        // From here on the press is a drag: it will not fire a button.
        dragged_ = candidate;
        dragHandler_ = {};
        pressTarget_ = {};
        candidate->onBeginDrag();
    }
    // The move that starts the drag is also its first step, so the tile follows at once.
    if (Behaviour* dragged = stillListening(dragged_)) dragged->onDrag();
}

void Input::release(Vec2 canvasPoint)
{
    // Handlers below may reshape the tree; the pointer is already up for them.
    NodeRef pressed = pressTarget_;
    Ref<Behaviour> dragged = dragged_;
    pressed_ = false;
    pressTarget_ = {};
    dragHandler_ = {};
    dragged_ = {};

    Node* hit = hitTest(canvasPoint);
    if (dragged) {
        if (Behaviour* target = dropTargetAt(hit)) target->onDrop();
        if (Behaviour* stillThere = stillListening(dragged)) stillThere->onEndDrag();
        return;
    }
    if (pressed && clickableAt(hit) == pressed) click(*pressed);
}

}  // namespace chitayka
