#pragma once

#include "platform/math.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

// One point of the pointer in the spaces a game uses (they are described at the
// top of platform/engine.hpp).
struct PointerPosition {
    Vec2 screen;    // window pixels: origin at the window's upper-left corner, y down
    Vec2 canvas;    // canvas pixels: reference pixels from the canvas's upper-left corner, y down
    Vec3 absolute;  // absolute space: origin at the canvas centre, y up, 100 reference pixels to the unit; z is 0

    // The point in the local space of `node`, where its rectangle is drawn around
    // the origin at its pivot: the point of a rectangle node under the finger.
    Vec2 pointIn(const Node& node) const;
};

// What the drag callbacks hear: where the finger is now, and what it drags. A tile
// follows the finger, its pivot under it, with `node().setAbsolutePosition(event.absolute)`.
struct DragEvent : PointerPosition {
    NodeRef dragged;  // the node whose Draggable has the drag
};

// A component that a finger can drag. A press on its node or below it, then a move
// beyond the drag threshold, begins a drag on the nearest enabled Draggable at or
// above the pressed node. Every move then drags it; at the release comes first the
// drop, then the end of the drag, and that only while the dragged node is still
// active (a drop that hid the tile ends its drag silently).
//
// A game's tile is a behaviour that is also a Draggable:
//   class DragHandler : public Behaviour, public Draggable { ... };
// A tile held above the rest (Node::setDrawOnTop in onBeginDrag) goes back in line
// in onEndDrag, and in the drop that hides it, as that tile hears no end of drag.
class Draggable {
public:
    virtual void onBeginDrag(const DragEvent&) {}
    virtual void onDrag(const DragEvent&) {}
    virtual void onEndDrag(const DragEvent&) {}

protected:
    ~Draggable() = default;
};

// A component that takes drops. The node under the release point takes the drop
// when it has an enabled DropTarget, else its nearest ancestor that has one; a
// switched-off target passes the drop on to its parents. Hit testing finds the node,
// so a held tile that still blocks input hides what lies under it.
class DropTarget {
public:
    virtual void onDrop(const DragEvent&) = 0;

protected:
    ~DropTarget() = default;
};

}  // namespace chitayka
