/*
 * Takes the pointer's absolute point into a node's local space.
 */
#include "platform/input/drag.hpp"

namespace chitayka {

Vec2 PointerPosition::pointIn(const Node& node) const { return node.absoluteMatrix().inverse().apply(absolute.xy()); }

}  // namespace chitayka
