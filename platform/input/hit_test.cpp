// Which node a touch lands on: the panel-group rules and the front-to-back walk.
#include <cmath>

#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

namespace {

bool ignoresParentGroups(const Node& node)
{
    for (auto& component : node.components())
        if (auto* group = dynamic_cast<const PanelGroup*>(component.get());
            group && group->enabled() && group->ignoreParentGroups)
            return true;
    return false;
}

// What a node passes on to its subtree, given what its parent passed to it.
GroupState withGroupsOf(const Node& node, GroupState inherited)
{
    GroupState state = ignoresParentGroups(node) ? GroupState{} : inherited;
    for (auto& component : node.components()) {
        auto* group = dynamic_cast<const PanelGroup*>(component.get());
        if (!group || !group->enabled()) continue;
        state.alpha *= group->alpha;
        state.blocksInput = state.blocksInput && group->blocksInput;
        state.interactable = state.interactable && group->interactable;
    }
    return state;
}

bool hasRaycastGraphic(const Node& node)
{
    for (auto& component : node.components())
        if (auto* graphic = dynamic_cast<const Graphic*>(component.get());
            graphic && graphic->enabled() && graphic->raycastTarget)
            return true;
    return false;
}

// `toCanvas` maps the node's local space to the canvas node's local space.
bool rectContains(const Node& node, const Affine& toCanvas, Vec2 canvasLocal)
{
    // A node squeezed to nothing (scaled to 0, turned edge-on) covers no point; its
    // inverse would send every point to the pivot.
    float determinant = toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c;
    if (std::fabs(determinant) < 1e-6f) return false;
    Vec2 local = toCanvas.inverse().apply(canvasLocal);
    Vec2 min = node.rectMin(), max = node.rectMax();
    // Half-open, so that a point on the edge shared by two neighbouring cells hits one of them.
    return local.x >= min.x && local.x < max.x && local.y >= min.y && local.y < max.y;
}

// Depth first, children last to first and each before its parent: the reverse of drawing.
Node* frontmostHit(Node& node, const Affine& toCanvas, GroupState inherited, Vec2 canvasLocal)
{
    // A node on its way out is gone already for the finger, though it lives to the frame's end.
    if (!node.activeSelf() || node.destroyPending()) return nullptr;
    GroupState state = withGroupsOf(node, inherited);
    const auto& children = node.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node& child = **it;
        if (Node* hit = frontmostHit(child, toCanvas * child.localMatrix(), state, canvasLocal)) return hit;
    }
    bool catches = state.blocksInput && node.hasRect() && hasRaycastGraphic(node) &&
                   rectContains(node, toCanvas, canvasLocal);
    return catches ? &node : nullptr;
}

bool takesTouches(const Node& root)
{
    if (!root.get<Canvas>()) return false;
    auto* pointerInput = root.get<PointerInput>();
    return !pointerInput || pointerInput->enabled();
}

}  // namespace

GroupState groupStateOf(const Node& node)
{
    if (!node.parent()) return withGroupsOf(node, GroupState{});
    return withGroupsOf(node, groupStateOf(*node.parent()));
}

Node* Input::hitTest(Vec2 canvasPoint) const
{
    const auto& roots = engine_.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Node& root = **it;
        if (!takesTouches(root)) continue;
        Vec2 half = root.get<Canvas>()->referenceSize * 0.5f;
        Vec2 canvasLocal{canvasPoint.x - half.x, half.y - canvasPoint.y};
        if (Node* hit = frontmostHit(root, Affine{}, GroupState{}, canvasLocal)) return hit;
    }
    return nullptr;
}

}  // namespace chitayka
