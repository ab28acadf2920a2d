#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/game_catalogue.hpp"

namespace chitayka {

// The games' cards of the catalogue, in the order the information panel shows them.
std::vector<const GameCard*> cardsInPanelOrder();

// Cuts at every "/"; the pieces keep their blanks, which the layout shows as they are.
std::vector<std::string> splitHighlights(std::string_view stored);

}  // namespace chitayka
