/*
 * Takes names and titles from one catalogue, so a position means the same screen in both.
 */
#include "shell/screen_list.hpp"

#include <span>

#include "shell/game_catalogue.hpp"

namespace chitayka {

std::vector<std::string> screenListNames()
{
    std::vector<std::string> names;
    for (const CatalogueEntry& entry : gameCatalogue()) names.emplace_back(entry.screen);
    return names;
}

std::string russianScreenTitle(int position)
{
    std::span<const CatalogueEntry> screens = gameCatalogue();
    // Checked before the cast, which would turn -1 into a huge index.
    if (position < 0 || position >= static_cast<int>(screens.size())) return {};
    return screens[static_cast<size_t>(position)].title;
}

}  // namespace chitayka
