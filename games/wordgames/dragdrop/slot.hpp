#pragma once

#include "games/wordgames/dragdrop/drop_slot.hpp"

namespace chitayka {

// A drop target of the find-word game: a word part that takes another part. The
// "_" marks the open side; the dropped part, without its own "_", fills it, so
// «ка_» takes «_ша» and «_ша» takes «ка_», both giving «каша». A home cell that
// is itself a slot (a level-2 part whose tile left it) takes nothing while its
// tile is away. Reports to the game by ListenerForWords.
class Slot : public DropSlot {
protected:
    std::string textAfterDrop(const std::string& slotText, const std::string& tileText) const override;
    void homeLeft(Node& homeCell) const override;
    void homeRegained(Node& homeCell) const override;
    void report(bool wordAttached) override;
};

// The join of two word parts, as a slot makes it: every "_" of `slotText` replaced
// by `tileText` without its "_".
std::string joinWordParts(const std::string& slotText, const std::string& tileText);

}  // namespace chitayka
