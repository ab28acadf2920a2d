/*
 * Supplies the find-word game's three steps for DropSlot: joining two word parts at the "_",
 * closing and reopening a home cell that is itself a slot, and reporting through ListenerForWords.
 */
#include "games/wordgames/dragdrop/slot.hpp"

#include "games/wordgames/dragdrop/word_game_listener.hpp"

namespace chitayka {

namespace {

constexpr std::string_view kOpenSide = "_";

void replaceAll(std::string& text, std::string_view what, const std::string& with)
{
    // Goes on after the inserted text, so a replacement that contained `what` would not be
    // replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string joinWordParts(const std::string& slotText, const std::string& tileText)
{
    std::string part = tileText;
    // Stripped first, or the tile's own "_" would end up inside the joined word. A slot text
    // without "_" comes back unchanged.
    replaceAll(part, kOpenSide, "");
    std::string joined = slotText;
    replaceAll(joined, kOpenSide, part);
    return joined;
}

std::string Slot::textAfterDrop(const std::string& slotText, const std::string& tileText) const
{
    return joinWordParts(slotText, tileText);
}

void Slot::homeLeft(Node& homeCell) const
{
    // A plain home cell has no Slot and is left as it is.
    if (auto* slot = homeCell.get<Slot>()) slot->setEnabled(false);
}

void Slot::homeRegained(Node& homeCell) const
{
    if (auto* slot = homeCell.get<Slot>()) slot->setEnabled(true);
}

void Slot::report(bool wordAttached)
{
    if (WordGameListener* game = wordGameOf(screens())) game->ListenerForWords(wordAttached);
}

}  // namespace chitayka
