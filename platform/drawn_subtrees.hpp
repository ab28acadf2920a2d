#pragma once
// What the last display list drew of the subtrees that tweens move, so that a frame in
// which only they changed draws only them again, into their own stretch of the list.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/math.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

// Where a node is: its local space to the canvas's, the alpha of the panel groups
// above it, and its rectangle's size.
struct Placement {
    Affine toCanvas;
    float groupAlpha = 1;
    Vec2 size;

    Placement of(const Node& child, float childrenGroupAlpha) const
    {
        return {toCanvas * child.localMatrixIn(size), childrenGroupAlpha, child.rectSizeIn(size)};
    }
};

// One subtree as the last display list drew it: where its parent stood, and its items.
struct DrawnSubtree {
    NodeRef node;
    Placement parentAt;
    float groupAlpha = 1;  // of the panel groups above the node
    Vec2 half;  // half the canvas size, as the walk had it
    std::size_t first = 0;
    std::size_t count = 0;
    bool drawn = false;  // the walk came to the node: it is in the list (or switched off)
};

// The subtrees of the nodes that running tweens move: only those change in a frame
// that runs no code of the game's own. Looked up by node address within one build;
// every node is checked to be alive before a build trusts what is kept of it.
class DrawnSubtrees {
public:
    // A walk of the whole tree begins: it will note where each of `nodes` is drawn.
    void startFullBuild(const std::vector<const Node*>& nodes)
    {
        subtrees_.clear();
        for (const Node* node : nodes) subtrees_.push_back({node->ref(), {}, 1, {}, 0, 0, false});
        std::sort(subtrees_.begin(), subtrees_.end(), [](auto& a, auto& b) { return a.node.get() < b.node.get(); });
        subtrees_.erase(std::unique(subtrees_.begin(), subtrees_.end(),
                                    [](auto& a, auto& b) { return a.node.get() == b.node.get(); }),
                        subtrees_.end());
        usable_ = true;
    }
    // What was drawn cannot be redrawn in parts (a node on top took its items to the end).
    void forget()
    {
        subtrees_.clear();
        usable_ = false;
    }
    // Whether a frame may redraw parts: a whole walk noted them, and none of their nodes is gone.
    bool usable() const
    {
        return usable_ && std::all_of(subtrees_.begin(), subtrees_.end(), [](auto& s) { return bool(s.node); });
    }
    DrawnSubtree* find(const Node* node)
    {
        if (subtrees_.empty()) return nullptr;
        auto it = std::lower_bound(subtrees_.begin(), subtrees_.end(), node,
                                   [](const DrawnSubtree& s, const Node* n) { return s.node.get() < n; });
        return it != subtrees_.end() && it->node.get() == node ? &*it : nullptr;
    }

private:
    std::vector<DrawnSubtree> subtrees_;
    bool usable_ = false;
};

}  // namespace chitayka
