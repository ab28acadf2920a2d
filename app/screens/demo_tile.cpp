#include "app/screens/demo_tile.hpp"

#include "platform/engine.hpp"
#include "platform/widgets.hpp"

namespace chitayka {

void DemoTile::onStart() { home_ = node().rect().anchoredPosition; }

Vec3 DemoTile::fingerAbsolute() const
{
    Vec2 local = engine().screenToCanvasLocal(engine().input().pointerScreen());
    Node* canvas = engine().canvasNode();
    Vec2 absolute = canvas ? canvas->absoluteMatrix().apply(local) : local;
    return {absolute.x, absolute.y, node().absolutePosition().z};
}

// While held, the tile lets touches through, so that the drop reaches what lies under it.
void DemoTile::setSeeThrough(bool seeThrough)
{
    if (auto* group = node().get<PanelGroup>()) group->blocksInput = !seeThrough;
}

void DemoTile::onBeginDrag()
{
    dragging_ = true;
    placed_ = false;
    setSeeThrough(true);
    node().setAsLastSibling();  // drawn over everything it passes
}

// The tile's centre sits under the finger, so that a small hand sees what it holds.
void DemoTile::onDrag() { node().setAbsolutePosition(fingerAbsolute()); }

void DemoTile::onEndDrag()
{
    dragging_ = false;
    setSeeThrough(false);
    if (!placed_) node().rect().anchoredPosition = home_;
}

void DemoTile::placeOn(const Node& slot)
{
    placed_ = true;
    node().setAbsolutePosition(slot.absolutePosition());
}

void DemoSlot::onDrop()
{
    for (DemoTile* tile : engine().findAll<DemoTile>())
        if (tile->isBeingDragged()) {
            tile->placeOn(node());
            engine().log("dropped on slot");
        }
}

}  // namespace chitayka
