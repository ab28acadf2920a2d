#pragma once

#include "platform/behaviour.hpp"
#include "platform/math.hpp"

namespace chitayka {

// A tile of the demo screen that follows the finger and jumps home when it is
// let go anywhere but on a slot.
class DemoTile : public Behaviour {
public:
    void onStart() override;
    bool handlesDrag() const override { return true; }
    void onBeginDrag() override;
    void onDrag() override;
    void onEndDrag() override;

    bool isBeingDragged() const { return dragging_; }
    // A slot takes the tile: it stays there when the drag ends.
    void placeOn(const Node& slot);

private:
    Vec3 fingerAbsolute() const;
    void setSeeThrough(bool seeThrough);

    Vec2 home_;
    bool dragging_ = false;
    bool placed_ = false;
};

// A drop target of the demo screen: it keeps the tile dropped on it.
class DemoSlot : public Behaviour {
public:
    bool handlesDrop() const override { return true; }
    void onDrop() override;
};

}  // namespace chitayka
