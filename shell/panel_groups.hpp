#pragma once

#include <vector>

#include "platform/motion/tween.hpp"

namespace chitayka {

class Engine;
class Node;
class PanelGroup;

// Every panel group that is switched on in an active part of the loaded trees,
// in tree order: what "fade every panel group" means wherever the games say it.
std::vector<PanelGroup*> activePanelGroups(const Engine& engine);

// Live: takes touches, and is judged on its own alpha and flags whatever the groups
// above it do. Inert: hides nothing itself, but ignores touches and follows the
// groups above it. Interactable, blocks input and ignores parent groups move together.
void setPanelGroupLive(PanelGroup& group, bool live);
// The same on the panel group of `node`; a node without one is left as it is.
void setPanelGroupLive(Node& node, bool live);

// Fades the panel group of `node` to `alpha` over `time` seconds (default easing) and
// returns the fade; a node without one is left as it is. The group's flags stay as they are.
TweenRef fadePanelGroup(Tweens& tweens, Node& node, float alpha, float time);

}  // namespace chitayka
