#pragma once

#include <string>

#include "platform/input/drag.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

class Button;

// A drop target of the word games: an empty slot takes any tile that the finger
// releases over it. The tile is hidden and moved under the slot, renamed after
// its home cell with "drag" appended; the slot's own label shows the result, the
// slot takes nothing more, and its child "RevertButton" appears, which sends the
// tile home again. Every drop and every revert is reported to the game.
//
// Slot (find-word) and MakeWordSlot (make-word) differ in three steps: how the
// label changes, what becomes of the tile's home cell, and which message they send.
class DropSlot : public Behaviour, public DropTarget {
public:
    // The label's text just before the drop, which the revert puts back.
    std::string slotWord;
    // The tile that the slot took.
    NodeRef pastedObject;

    void onDrop(const DragEvent& event) override;

protected:
    // The label's text once `tileText` is dropped on a slot that showed `slotText`.
    virtual std::string textAfterDrop(const std::string& slotText, const std::string& tileText) const = 0;
    // The home cell that the tile leaves, and the one it comes back to.
    virtual void homeLeft(Node& homeCell) const = 0;
    virtual void homeRegained(Node& homeCell) const = 0;
    // True for a drop, false for a revert.
    virtual void report(bool wordAttached) = 0;

private:
    void revert();
    void switchDragHandlers(bool on) const;
    Button* revertButton() const;
    void showRevertButton(bool shown) const;
};

}  // namespace chitayka
