#pragma once

#include <vector>

namespace chitayka {

class Engine;
class PanelGroup;

// Every panel group that is switched on in an active part of the loaded trees,
// in tree order: what "fade every panel group" means wherever the games say it.
std::vector<PanelGroup*> activePanelGroups(const Engine& engine);

// Inert: hides nothing itself, but ignores touches and follows the groups above it.
void makeInert(PanelGroup& group);
// Live: takes touches, and is judged on its own alpha whatever the groups above it do.
void makeLive(PanelGroup& group);

}  // namespace chitayka
