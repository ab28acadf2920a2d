#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/node.hpp"

namespace chitayka {

// The pictures that the trees of a screen just built are about to show: those of the
// enabled images on active nodes, but none below a panel group faded out to nothing or
// a node scaled to nothing (a panel waiting to open). Each path once, in tree order.
// It reads the trees only, on any thread that alone holds them.
std::vector<std::string> picturesInSight(const std::vector<std::unique_ptr<Node>>& roots);

}  // namespace chitayka
