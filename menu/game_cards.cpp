/*
 * Prepares catalogue data for display, sorting the cards and cutting their highlight text.
 */
#include "menu/game_cards.hpp"

#include <algorithm>

namespace chitayka {

std::vector<const GameCard*> cardsInPanelOrder()
{
    std::vector<const GameCard*> cards;
    // The pointers lead into the catalogue's own entries; games without a card are skipped.
    for (const CatalogueEntry& entry : gameCatalogue())
        if (entry.card) cards.push_back(&*entry.card);
    std::sort(cards.begin(), cards.end(), [](const GameCard* a, const GameCard* b) { return a->place < b->place; });
    return cards;
}

std::vector<std::string> splitHighlights(std::string_view stored)
{
    std::vector<std::string> pieces;
    for (;;) {
        size_t slash = stored.find('/');
        // "a/b" gives "a" and "b"; empty text gives one empty piece.
        pieces.emplace_back(stored.substr(0, slash));
        if (slash == std::string_view::npos) return pieces;
        stored.remove_prefix(slash + 1);
    }
}

}  // namespace chitayka
