#pragma once

#include <vector>

namespace chitayka {

class Node;

// Wakes every behaviour of the new trees, then starts every one, both in tree
// order. Inactive nodes count too: a panel shown later is ready when it is shown.
// A behaviour whose node went, or is about to go, during the waking does not start.
void wakeAndStart(const std::vector<Node*>& roots);

}  // namespace chitayka
