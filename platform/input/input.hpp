#pragma once
// platform/input: touches and the mouse as one pointer, hit testing, buttons, drag and drop.

#include <vector>

#include "platform/backend.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

class Engine;
class Behaviour;

// The one pointer (primary touch or mouse): hit testing, buttons, toggles, drag and drop.
//
// Hit testing walks the drawn nodes front to back. A graphic catches the pointer
// when it is live, a raycast target, and the point lies in its rectangle. A panel
// group that does not block input makes its subtree transparent; one that is not
// interactable makes the buttons and toggles inside it inert. A group that ignores
// its parents is judged on its own flags. A canvas whose PointerInput is switched
// off catches nothing.
class Input {
public:
    explicit Input(Engine& engine) : engine_(engine) {}

    void deliver(const PointerEvent& event);
    // The topmost live raycast target under a canvas point (canvas pixels, origin upper-left, y down).
    Node* hitTest(Vec2 canvasPoint) const;
    Vec2 pointerScreen() const { return pointerScreen_; }
    bool isPressed() const { return pressed_; }
    bool isDragging() const { return static_cast<bool>(dragged_); }

    // Reference pixels the pointer must travel before a press becomes a drag.
    float dragThreshold = 12;

private:
    void press(Vec2 canvasPoint);
    void move(Vec2 canvasPoint);
    void release(Vec2 canvasPoint);

    Engine& engine_;
    Vec2 pointerScreen_;
    Vec2 pressPoint_;
    bool pressed_ = false;
    NodeRef pressTarget_;       // node holding the button or toggle pressed
    Ref<Behaviour> dragHandler_;  // candidate for a drag
    Ref<Behaviour> dragged_;      // drag under way
};

// The panel-group rules for one node: its drawn alpha and whether it takes touches.
struct GroupState {
    float alpha = 1;
    bool blocksInput = true;
    bool interactable = true;
};
GroupState groupStateOf(const Node& node);

}  // namespace chitayka
