#pragma once

#include <array>
#include <string>
#include <vector>

namespace chitayka {

// One screen of the app: its layout is data/layouts/NAME.json, and its title is how
// the end panel names the finished game.
struct ScreenListEntry {
    const char* name;
    const char* title;
};

// The app's screens in their fixed order; the first is the one the app starts on.
inline constexpr std::array<ScreenListEntry, 7> kScreenList{{
    {"Menu", "Меню"},
    {"Letters", "Слоги"},
    {"FindWord", "Слова"},
    {"ExcessWord", "Лишнее слово"},
    {"MakeWord", "Буквы"},
    {"FindImage", "Солнышко"},
    {"Taxi", "Такси"},
}};

// The names in the list's order, as the screen loader takes them.
std::vector<std::string> screenListNames();

// The title of the screen at `position` in the list; "" outside it.
std::string russianScreenTitle(int position);

}  // namespace chitayka
