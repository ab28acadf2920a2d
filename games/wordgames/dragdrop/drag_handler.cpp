#include "games/wordgames/dragdrop/drag_handler.hpp"

#include "games/wordgames/dragdrop/drop_rules.hpp"
#include "games/wordgames/dragdrop/word_game_listener.hpp"
#include "platform/engine.hpp"

namespace chitayka {

namespace {

void setBlocksInput(Node& tile, bool blocks)
{
    if (auto* group = tile.get<PanelGroup>()) group->blocksInput = blocks;
}

}  // namespace

void DragHandler::onBeginDrag(const DragEvent&)
{
    Node& tile = node();
    startPosition = tile.absolutePosition();
    startParent = tile.parent() ? tile.parent()->ref() : NodeRef{};
    startAnchoredPosition = tile.rect().anchoredPosition;

    // Looked through, so that the drop reaches what lies under the finger.
    setBlocksInput(tile, false);
    tile.setDrawOnTop(true);
    drop_rules::dimScreen(engine());
    if (auto* group = tile.get<PanelGroup>()) group->alpha = 1;

    if (WordGameListener* game = wordGameOf(screens())) game->ListenerForBeginDrag(drop_rules::textOf(tile));
}

// The pivot sits under the finger; where the finger took the tile is not kept.
void DragHandler::onDrag(const DragEvent& event) { node().setAbsolutePosition(event.absolute); }

// Heard only by a tile that is still active: a slot that took the tile hid it.
void DragHandler::onEndDrag(const DragEvent&)
{
    Node& tile = node();
    engine().log("end drag called");
    setBlocksInput(tile, true);
    tile.setDrawOnTop(false);
    drop_rules::undimScreen(engine());
    if (tile.parent() == startParent.get()) tile.rect().anchoredPosition = startAnchoredPosition;
}

}  // namespace chitayka
