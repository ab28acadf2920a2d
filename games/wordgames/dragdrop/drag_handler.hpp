#pragma once

#include "platform/input/drag.hpp"
#include "platform/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

// A tile of the word games that the finger carries. While it is held, its pivot
// follows the finger, it is drawn above everything and looked through by the
// hit testing, and every panel group of the screen whose node name holds no
// "Panel" shows at half alpha, the tile itself excepted. Released anywhere but on
// a slot that takes it, it jumps back to its place in its home cell. The game
// hears of every tile picked up (ListenerForBeginDrag).
class DragHandler : public Behaviour, public Draggable {
public:
    // Where the tile stood, and in which home cell, when its drag began.
    Vec3 startPosition;
    NodeRef startParent;
    // Its place in that cell, which a refused drop puts back: the cell may have
    // moved or grown meanwhile (a level's panel still hopping in), and then the
    // place that `startPosition` names is no longer the cell's.
    Vec2 startAnchoredPosition;

    void onBeginDrag(const DragEvent& event) override;
    void onDrag(const DragEvent& event) override;
    void onEndDrag(const DragEvent& event) override;
};

}  // namespace chitayka
