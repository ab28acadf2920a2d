#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace chitayka {

class ComponentRegistry;

// What the menu's information panel tells a parent about one game. The highlight
// labels and phrases are kept as one string each, pieces separated by "/".
struct GameCard {
    // Where the panel shows the card among the others: 0 first.
    int place = 0;
    std::string_view header;
    std::string_view highlightLabels;
    std::string_view highlightPhrases;
    std::string_view fullInfo;
};

// What the child presses on the menu to open a screen.
struct MenuTrigger {
    enum class Kind { None, Wagon, Sun, Button };
    Kind kind = Kind::None;
    // A wagon's field of the menu's controller: the menu's layout binds the wagon's
    // button under this name, and a script reaches it as @letters.
    const char* wagonField = nullptr;
    // A button of the menu's own, off the train (the parents' corner), bound under
    // this field of the menu's controller: a script reaches it as @parentsButton.
    const char* buttonField = nullptr;

    static constexpr MenuTrigger none() { return {}; }
    static constexpr MenuTrigger wagon(const char* field) { return {Kind::Wagon, field}; }
    // The sun has one button, the child "Sun" of the menu's `sunButton`.
    static constexpr MenuTrigger sun() { return {Kind::Sun, nullptr}; }
    static constexpr MenuTrigger button(const char* field) { return {Kind::Button, nullptr, field}; }
};

// One screen of the app and all that the rest of the app knows of it.
struct CatalogueEntry {
    // The name it is loaded by; its layout is data/layouts/NAME.json.
    const char* screen = nullptr;
    // How the end panel names the finished game.
    const char* title = "";
    MenuTrigger menuTrigger;
    // The train's trigger that waves the game goodbye before it loads; none: it loads at once.
    const char* farewell = nullptr;
    std::optional<GameCard> card;
    // Teaches the layout loader the classes that the screen's layout names.
    void (*registerClasses)(ComponentRegistry&) = nullptr;
};

// Every screen of the app, in the screen list's order; the first is the one the app
// starts on. The rows are written in app/game_catalogue.cpp, where every game is
// known, so that the shell and the menu read them without including a game.
std::span<const CatalogueEntry> gameCatalogue();

// The row of the screen loaded by `screen`; null when the app has no such screen.
const CatalogueEntry* findInCatalogue(std::string_view screen);

}  // namespace chitayka
