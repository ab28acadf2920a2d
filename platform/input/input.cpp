// The pointer's life: press, moves, release; buttons and toggles, drag and drop.
#include "platform/input/input.hpp"

#include <cmath>
#include <utility>

#include "platform/scene/component.hpp"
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

// Tells a held button that the finger went down on it or lifted.
void hold(const NodeRef& target, bool down)
{
    Node* node = target.get();
    Button* button = node ? enabledButtonOf(*node) : nullptr;
    if (button && button->interactable && groupStateOf(*node).interactable) button->hold(down);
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

// The nearest enabled component at or above `hit` that is also a T (Draggable, DropTarget).
template <class T>
Component* nearestEnabled(Node* hit)
{
    for (Node* n = hit; n; n = n->parent())
        for (auto& component : n->components())
            if (component->enabled() && dynamic_cast<T*>(component.get())) return component.get();
    return nullptr;
}

// A drop may hide or destroy the dragged tile; such a tile hears nothing more.
Draggable* stillListening(const Ref<Component>& dragged)
{
    Component* component = dragged.get();
    return component && component->node().activeInHierarchy() ? dynamic_cast<Draggable*>(component) : nullptr;
}

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

Node* firstLiveCanvas(const Roots& roots)
{
    for (auto& r : roots)
        if (r->activeSelf() && r->get<Canvas>()) return r.get();
    return nullptr;
}

PointerPosition Input::positionAt(Vec2 screenPoint) const
{
    PointerPosition position;
    position.screen = screenPoint;
    position.canvas = viewport_().toCanvas(screenPoint);
    if (Node* canvas = firstLiveCanvas(roots_)) {
        Vec2 half = canvas->rectSize() * 0.5f;
        Vec2 canvasLocal{position.canvas.x - half.x, half.y - position.canvas.y};
        Vec2 absolute = canvas->absoluteMatrix().apply(canvasLocal);
        position.absolute = {absolute.x, absolute.y, 0};
    }
    return position;
}

Vec2 Input::screenPointOf(const Node& node, Vec2 within) const
{
    Vec2 absolute = node.absoluteMatrix().apply(node.rectMin() + node.rectSize() * within);
    Node* canvas = firstLiveCanvas(roots_);
    // With no canvas, the absolute space's own scale about the reference frame's centre.
    Vec2 canvasLocal = canvas ? canvas->absoluteMatrix().inverse().apply(absolute) : absolute * 100.0f;
    Vec2 half = canvas ? canvas->rectSize() * 0.5f : Vec2{640, 400};
    return viewport_().toScreen({half.x + canvasLocal.x, half.y - canvasLocal.y});
}

DragEvent Input::dragEvent(const Ref<Component>& dragged) const
{
    DragEvent event{pointer(), {}};
    if (Component* component = dragged.get()) event.dragged = component->node().ref();
    return event;
}

void Input::deliver(const PointerEvent& event)
{
    Vec2 canvasPoint = viewport_().toCanvas(event.screen);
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
    dragCandidate_ = nearestEnabled<Draggable>(hit);
    dragged_ = {};
    hold(pressTarget_, true);
}

void Input::move(Vec2 canvasPoint)
{
    if (!dragged_) {
        Component* candidate = dragCandidate_.get();
        if (!candidate || !candidate->isLive() || distance(canvasPoint, pressPoint_) <= dragThreshold) return;
        // From here on the press is a drag: it will not fire a button.
        dragged_ = candidate;
        dragCandidate_ = {};
        hold(std::exchange(pressTarget_, {}), false);
        dynamic_cast<Draggable&>(*candidate).onBeginDrag(dragEvent(dragged_));
    }
    // The move that starts the drag is also its first step, so the tile follows at once.
    if (Draggable* dragged = stillListening(dragged_)) dragged->onDrag(dragEvent(dragged_));
}

void Input::release(Vec2 canvasPoint)
{
    // Handlers below may reshape the tree; the pointer is already up for them.
    NodeRef pressed = pressTarget_;
    Ref<Component> dragged = dragged_;
    pressed_ = false;
    pressTarget_ = {};
    dragCandidate_ = {};
    dragged_ = {};

    hold(pressed, false);
    Node* hit = hitTest(canvasPoint);
    if (dragged) {
        // One event for both: the end of the drag hears where the drop happened.
        DragEvent event = dragEvent(dragged);
        if (Component* target = nearestEnabled<DropTarget>(hit)) dynamic_cast<DropTarget&>(*target).onDrop(event);
        if (Draggable* stillThere = stillListening(dragged)) stillThere->onEndDrag(event);
        return;
    }
    if (pressed && clickableAt(hit) == pressed) click(*pressed);
}

}  // namespace chitayka
