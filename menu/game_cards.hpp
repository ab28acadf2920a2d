#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace chitayka {

// What the information panel tells a parent about one game. The highlight
// labels and phrases are kept as one string each, pieces separated by "/".
struct GameCard {
    std::string_view header;
    std::string_view highlightLabels;
    std::string_view highlightPhrases;
    std::string_view fullInfo;
};

// The six games in the panel's order: syllables, find-word, odd-word-out,
// make-word, taxi, find-image.
extern const std::array<GameCard, 6> kGameCards;

// Cuts at every "/"; the pieces keep their blanks, which the layout shows as they are.
std::vector<std::string> splitHighlights(std::string_view stored);

}  // namespace chitayka
