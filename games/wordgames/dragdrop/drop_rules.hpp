#pragma once
// What the tiles and both kinds of slot share: a tile's text, the dimming of the
// screen while a tile is held, and a tile's way home.

#include <string>
#include <string_view>

#include "platform/engine.hpp"

namespace chitayka::drop_rules {

// Home cells lend their names to the tiles they send out: «Cell3» → «Cell3drag».
inline constexpr std::string_view kPlacedSuffix = "drag";
// Panel groups whose node name holds this keep their alpha while a tile is held.
inline constexpr std::string_view kUndimmedName = "Panel";
inline constexpr float kDimmedAlpha = 0.5f;

// The first active text label of the subtree, depth first from `node`; null when there is none.
Text* firstLabel(const Node& node);
// Its text, or "" without one.
std::string textOf(const Node& node);
void setTextOf(const Node& node, const std::string& text);

// Every panel group of the screen at half alpha, but those of nodes named "...Panel...".
void dimScreen(const Engine& engine);
// Every panel group of the screen at alpha 1, whatever it stood at before.
void undimScreen(const Engine& engine);

// The name a placed tile carries, and its home cell's name again.
std::string placedName(const std::string& homeName);
std::string homeNameOf(std::string placedName);
// The first node of that name that is active in the loaded trees, outside the
// subtree of `except`; null when there is none.
Node* findActiveNode(const Engine& engine, const std::string& name, const Node* except = nullptr);

}  // namespace chitayka::drop_rules
