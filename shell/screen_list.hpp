#pragma once

#include <string>
#include <vector>

namespace chitayka {

// The screens' names in the order of the game catalogue (shell/game_catalogue.hpp),
// as the screen loader takes them.
std::vector<std::string> screenListNames();

// The title of the screen at `position` in the list; "" outside it.
std::string russianScreenTitle(int position);

}  // namespace chitayka
