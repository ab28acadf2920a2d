#pragma once

#include "games/wordgames/dragdrop/drop_slot.hpp"

namespace chitayka {

// A drop target of the make-word game: a place for one letter under the picture.
// It shows the letter dropped on it; the letter's home cell, its visible
// background, disappears until the letter is taken back. Reports to the game by
// ListenerForWord.
class MakeWordSlot : public DropSlot {
protected:
    std::string textAfterDrop(const std::string& slotText, const std::string& tileText) const override;
    void homeLeft(Node& homeCell) const override;
    void homeRegained(Node& homeCell) const override;
    void report(bool wordAttached) override;
};

}  // namespace chitayka
