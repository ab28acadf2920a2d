/*
 * Supplies the make-word game's three steps for DropSlot: the label becomes the dropped letter,
 * the home cell's background is switched off and on, and the game hears ListenerForWord.
 */
#include "games/wordgames/dragdrop/make_word_slot.hpp"

#include "games/wordgames/dragdrop/word_game_listener.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

namespace {

void showBackground(Node& homeCell, bool shown)
{
    // Only the image is switched: the cell's node stays active, as the revert's search by name
    // passes over inactive nodes.
    if (auto* image = homeCell.get<Image>()) image->setEnabled(shown);
}

}  // namespace

std::string MakeWordSlot::textAfterDrop(const std::string&, const std::string& tileText) const { return tileText; }

void MakeWordSlot::homeLeft(Node& homeCell) const { showBackground(homeCell, false); }

void MakeWordSlot::homeRegained(Node& homeCell) const { showBackground(homeCell, true); }

void MakeWordSlot::report(bool wordAttached)
{
    if (WordGameListener* game = wordGameOf(screens())) game->ListenerForWord(wordAttached);
}

}  // namespace chitayka
