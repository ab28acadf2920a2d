/*
 * Finds a screen's row by scanning the catalogue in order, comparing names as text.
 */
#include "shell/game_catalogue.hpp"

namespace chitayka {

const CatalogueEntry* findInCatalogue(std::string_view screen)
{
    for (const CatalogueEntry& entry : gameCatalogue())
        if (screen == entry.screen) return &entry;
    return nullptr;
}

}  // namespace chitayka
