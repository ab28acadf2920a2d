#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "games/wordgames/dragdrop/slot.hpp"
#include "games/wordgames/findword/find_word_script.hpp"
#include "shell/constants.hpp"
#include "word_games_fixture.hpp"

namespace chitayka::testing {

// The screen "FindWord" as a child plays it.
class FindWordScreen : public WordGameScreen {
protected:
    static constexpr int kSlotsLevel1 = 3;

    FindWordScreen() { launch("FindWord"); }

    FindWordScript& game() const { return controllerAs<FindWordScript>(); }

    // A level button, then time for the level's panel to land.
    void openLevel(int level)
    {
        tap(level == 1 ? game().level1Button.get() : game().level2Button.get());
        advance(1.8);
    }
    void back() { tap(game().backButton.get()); }
    void check() { tap(game().checkButton.get()); }
    bool checkShown() const { return shown(game().checkButton.get()); }

    // --- level 1: slots 0-2 show first parts, home cells 3-5 hold the tiles ---

    Node& level1Slot(int i) const { return *game().slotParentLevel1->child(static_cast<size_t>(i)); }
    Node& level1Home(int i) const { return *game().slotParentLevel1->child(static_cast<size_t>(kSlotsLevel1 + i)); }
    Node& level1Tile(int i) const { return *level1Home(i).child(0); }
    std::vector<std::string> level1SlotTexts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < kSlotsLevel1; ++i) texts.push_back(textOf(level1Slot(i)));
        return texts;
    }
    std::vector<std::string> level1TileTexts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < kSlotsLevel1; ++i) texts.push_back(textOf(level1Home(i)));
        return texts;
    }

    // The tile for each slot, by their indices, such that `listedJoins` of the three
    // joins spell words of the list (3 for a right puzzle, fewer for a wrong one).
    std::vector<int> level1Pairing(int listedJoins) const
    {
        std::vector<std::string> slots = level1SlotTexts(), tiles = level1TileTexts();
        std::vector<int> order{0, 1, 2};
        do {
            int listed = 0;
            for (int s = 0; s < kSlotsLevel1; ++s) listed += isListed(joinWordParts(slots[s], tiles[order[s]]));
            if (listed == listedJoins) return order;
        } while (std::next_permutation(order.begin(), order.end()));
        return {};
    }
    // Drops tile pairing[s] on slot s, for every slot.
    void placeLevel1(const std::vector<int>& pairing)
    {
        for (size_t s = 0; s < pairing.size(); ++s) drag(level1Tile(pairing[s]), level1Slot(static_cast<int>(s)));
    }

    // --- level 2: twelve slots, each with its own tile ---

    Node& level2Slot(int i) const { return *game().slotParentLevel2->child(static_cast<size_t>(i)); }
    // A slot's own tile, while it is at home: after the revert button.
    Node& level2Tile(int i) const { return *level2Slot(i).child(1); }

    // Six (tile's slot, target slot) pairs whose joins all spell words of the list.
    std::vector<std::pair<int, int>> level2Joins() const
    {
        std::vector<std::string> parts;
        for (int i = 0; i < 12; ++i) parts.push_back(textOf(level2Slot(i)));
        std::vector<std::pair<int, int>> joins;
        std::vector<bool> used(parts.size(), false);
        std::function<bool()> pairUp = [&]() -> bool {
            auto first = std::find(used.begin(), used.end(), false);
            if (first == used.end()) return true;
            int a = static_cast<int>(first - used.begin());
            used[static_cast<size_t>(a)] = true;
            for (int b = 0; b < static_cast<int>(parts.size()); ++b) {
                if (used[static_cast<size_t>(b)] || !isListed(joinWordParts(parts[static_cast<size_t>(b)], parts[static_cast<size_t>(a)])))
                    continue;
                used[static_cast<size_t>(b)] = true;
                joins.emplace_back(a, b);
                if (pairUp()) return true;
                joins.pop_back();
                used[static_cast<size_t>(b)] = false;
            }
            used[static_cast<size_t>(a)] = false;
            return false;
        };
        pairUp();
        return joins;
    }
    void joinLevel2(const std::vector<std::pair<int, int>>& joins)
    {
        for (auto [from, onto] : joins) drag(level2Tile(from), level2Slot(onto));
    }

    static bool isListed(const std::string& word)
    {
        const auto& list = Constants::wordsFinder;
        return std::find(list.begin(), list.end(), word) != list.end();
    }
};

}  // namespace chitayka::testing
