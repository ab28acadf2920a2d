#pragma once

#include <vector>

#include "platform/scene/node.hpp"
#include "shell/game_catalogue.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

class MenuScript;

// The information panel: one card per game, each with a short face (name and
// three highlights) and a long face (name and a paragraph), stacked so that only
// the current game's faces show. The card turns between its faces, and
// "NextLevel" / "PrevLevel" step through the games.
class InfoCards {
public:
    explicit InfoCards(MenuScript& menu) : menu_(menu) {}

    // Builds a card for each game of the catalogue under the menu's InfoPanel and wires its buttons.
    void build();

private:
    void findPanelParts(Node& panel);
    void buildShortFace(Node& holder, size_t game);
    void buildLongFace(Node& holder, size_t game);
    void open();
    void turnToLong();
    void turnToShort();
    // Shows the game `step` places from the current one.
    void showGame(int step);
    void popInHighlightsOf(Node& shortFace);

    MenuScript& menu_;
    // The games' cards in the panel's order: card i has faces i.
    std::vector<const GameCard*> cards_;
    NodeRef panelShort_;
    NodeRef panelLong_;
    Ref<Button> nextLevel_;
    Ref<Button> prevLevel_;
    std::vector<NodeRef> shortFaces_;
    std::vector<NodeRef> longFaces_;
};

}  // namespace chitayka
