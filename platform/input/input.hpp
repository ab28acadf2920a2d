#pragma once
// platform/input (layer 4): touches and the mouse as one pointer, hit testing, buttons, drag and drop.

#include <functional>
#include <memory>
#include <vector>

#include "platform/backend.hpp"
#include "platform/input/drag.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

class Component;

using Roots = std::vector<std::unique_ptr<Node>>;

// The canvas that touches go through and that the window shows: the first live one.
Node* firstLiveCanvas(const Roots& roots);

// The one pointer (primary touch or mouse): hit testing, buttons, toggles, drag and drop.
//
// Hit testing walks the drawn nodes front to back: nodes drawn on top first, then
// the roots from the last to the first. A graphic catches the pointer
// when it is live, a raycast target, and the point lies in its rectangle. A panel
// group that does not block input makes its subtree transparent; one that is not
// interactable makes the buttons and toggles inside it inert. A group that ignores
// its parents is judged on its own flags. A canvas whose PointerInput is switched
// off catches nothing.
class Input {
public:
    // `roots` are the trees to hit, in draw order; `viewport` says where the canvas sits in the window now.
    Input(const Roots& roots, std::function<Viewport()> viewport) : roots_(roots), viewport_(std::move(viewport)) {}

    void deliver(const PointerEvent& event);
    // The topmost live raycast target under a canvas point (canvas pixels, origin upper-left, y down).
    Node* hitTest(Vec2 canvasPoint) const;
    // A window point in every space; `pointIn` of the result gives it in a node's own space.
    PointerPosition positionAt(Vec2 screenPoint) const;
    // Where a point of a node's rectangle stands in the window, the way back from positionAt:
    // `within` runs from (0, 0) at the rectangle's lower-left corner to (1, 1) at its
    // upper-right. A finger put there touches the node, unless something covers it.
    Vec2 screenPointOf(const Node& node, Vec2 within = {0.5f, 0.5f}) const;
    // Where the pointer was last seen.
    PointerPosition pointer() const { return positionAt(pointerScreen_); }
    Vec2 pointerScreen() const { return pointerScreen_; }
    bool isPressed() const { return pressed_; }
    bool isDragging() const { return static_cast<bool>(dragged_); }

    // Reference pixels the pointer must travel before a press becomes a drag.
    float dragThreshold = 12;

private:
    void press(Vec2 canvasPoint);
    void move(Vec2 canvasPoint);
    void release(Vec2 canvasPoint);
    DragEvent dragEvent(const Ref<Component>& dragged) const;

    const Roots& roots_;
    std::function<Viewport()> viewport_;
    Vec2 pointerScreen_;
    Vec2 pressPoint_;
    bool pressed_ = false;
    NodeRef pressTarget_;         // node holding the button or toggle pressed
    Ref<Component> dragCandidate_;  // its Draggable gets the drag if the finger moves far enough
    Ref<Component> dragged_;        // drag under way
};

// The panel-group rules for one node: its drawn alpha and whether it takes touches.
struct GroupState {
    float alpha = 1;
    bool blocksInput = true;
    bool interactable = true;
};
GroupState groupStateOf(const Node& node);

}  // namespace chitayka
