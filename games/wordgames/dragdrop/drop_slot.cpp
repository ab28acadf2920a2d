#include "games/wordgames/dragdrop/drop_slot.hpp"

#include <vector>

#include "games/wordgames/dragdrop/drag_handler.hpp"
#include "games/wordgames/dragdrop/drop_rules.hpp"
#include "platform/engine.hpp"

namespace chitayka {

namespace {

constexpr const char* kRevertButton = "RevertButton";
// A tile sent home fills its home cell but for this margin on every side.
constexpr float kHomeMargin = 5;

}  // namespace

void DropSlot::onDrop(const DragEvent& event)
{
    Node* tile = event.dragged.get();
    // Back on the slot it sits in: the end of the drag puts it back.
    if (!tile || tile->parent() == &node()) return;
    Node* homeCell = tile->parent();

    pastedObject = tile->ref();
    slotWord = drop_rules::textOf(node());
    drop_rules::setTextOf(node(), textAfterDrop(slotWord, drop_rules::textOf(*tile)));

    // Hidden, the tile hears no end of its drag: what that would undo is undone here.
    tile->setActive(false);
    tile->setDrawOnTop(false);
    switchDragHandlers(false);
    setEnabled(false);
    drop_rules::undimScreen(engine());

    if (homeCell) {
        tile->setName(drop_rules::placedName(homeCell->name()));
        homeLeft(*homeCell);
    }
    tile->setParent(node(), true);

    if (Button* button = revertButton()) {
        showRevertButton(true);
        button->addListener(whileAlive([this] { revert(); }));
    }
    report(true);
}

// The revert button plays no click: the game's answer to the message sounds.
void DropSlot::revert()
{
    Node* tile = pastedObject.get();
    if (tile) tile->setActive(true);
    switchDragHandlers(true);
    setEnabled(true);

    if (tile) {
        // The tile takes its home cell's name again; the search looks past the tile itself.
        tile->setName(drop_rules::homeNameOf(tile->name()));
        if (Node* homeCell = drop_rules::findActiveNode(engine(), tile->name(), tile)) {
            tile->setParent(*homeCell, false);
            homeRegained(*homeCell);
        }
        tile->rect().setOffsetMin({kHomeMargin, kHomeMargin});
        tile->rect().setOffsetMax({-kHomeMargin, -kHomeMargin});
        if (auto* group = tile->get<PanelGroup>()) group->blocksInput = true;
    }
    drop_rules::setTextOf(node(), slotWord);

    if (Button* button = revertButton()) button->removeAllListeners();
    showRevertButton(false);
    report(false);
}

void DropSlot::switchDragHandlers(bool on) const
{
    std::vector<DragHandler*> handlers;
    node().collectInSubtree<DragHandler>(handlers, false);
    for (DragHandler* handler : handlers) handler->setEnabled(on);
}

Button* DropSlot::revertButton() const
{
    Node* child = node().find(kRevertButton);
    return child ? child->get<Button>() : nullptr;
}

void DropSlot::showRevertButton(bool shown) const
{
    Node* child = node().find(kRevertButton);
    if (!child) return;
    if (auto* image = child->get<Image>()) image->setEnabled(shown);
    if (auto* button = child->get<Button>()) button->setEnabled(shown);
}

}  // namespace chitayka
