/*
 * Collects the behaviours of all the given trees before calling any, then runs that list twice, so
 * the waking pass is over before the first onStart.
 */
#include "platform/scene/wake.hpp"

#include "platform/scene/behaviour.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

namespace {

bool isGoing(const Node& node)
{
    // Ancestors count too: a parent owns its children, so they go with it.
    for (const Node* n = &node; n; n = n->parent())
        if (n->destroyPending()) return true;
    return false;
}

}  // namespace

void wakeAndStart(const std::vector<Node*>& roots)
{
    // Weak handles: a behaviour may destroy its own node, or another, while waking.
    std::vector<Ref<Behaviour>> behaviours;
    for (Node* root : roots) {
        std::vector<Behaviour*> found;
        root->collectInSubtree<Behaviour>(found, false);
        behaviours.insert(behaviours.end(), found.begin(), found.end());
    }
    for (auto& b : behaviours)
        if (b && !isGoing(b->node())) b->onAwake();
    for (auto& b : behaviours) {
        // Asked again, since an earlier onAwake or onStart may have destroyed this node.
        if (!b || isGoing(b->node())) continue;
        b->onBeforeStart();
        b->onStart();
    }
}

}  // namespace chitayka
