// Which node a touch lands on: the panel-group rules and the front-to-back walk.
#include <cmath>
#include <vector>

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

// Depth first, children last to first and each before its parent: the reverse of
// drawing. Outside a node drawn on top, such nodes are skipped: they are hit first.
Node* frontmostHit(Node& node, const Affine& toCanvas, GroupState inherited, Vec2 canvasLocal, bool insideOnTop)
{
    // A node on its way out is gone already for the finger, though it lives to the frame's end.
    if (!node.activeSelf() || node.destroyPending()) return nullptr;
    if (node.drawsOnTop() && !insideOnTop) return nullptr;
    GroupState state = withGroupsOf(node, inherited);
    const auto& children = node.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node& child = **it;
        if (Node* hit = frontmostHit(child, toCanvas * child.localMatrix(), state, canvasLocal, insideOnTop))
            return hit;
    }
    bool catches = state.blocksInput && node.hasRect() && hasRaycastGraphic(node) &&
                   rectContains(node, toCanvas, canvasLocal);
    return catches ? &node : nullptr;
}

// A node drawn on top, with what it needs to be hit as it is drawn.
struct OnTop {
    Node* node;
    Affine toCanvas;
    GroupState inherited;  // from the groups above it
    Vec2 canvasLocal;      // the point in the space of its canvas
};

// The nodes drawn on top, in drawing order; one inside another goes with it.
void collectOnTop(Node& node, const Affine& toCanvas, GroupState inherited, Vec2 canvasLocal, std::vector<OnTop>& out)
{
    if (!node.activeSelf() || node.destroyPending()) return;
    if (node.drawsOnTop()) {
        out.push_back({&node, toCanvas, inherited, canvasLocal});
        return;
    }
    GroupState state = withGroupsOf(node, inherited);
    for (auto& child : node.children())
        collectOnTop(*child, toCanvas * child->localMatrix(), state, canvasLocal, out);
}

bool takesTouches(const Node& root)
{
    if (!root.get<Canvas>()) return false;
    auto* pointerInput = root.get<PointerInput>();
    return !pointerInput || pointerInput->enabled();
}

// A canvas point in the space of that canvas node: reference pixels from its centre, y up.
Vec2 canvasLocalOf(const Node& root, Vec2 canvasPoint)
{
    Vec2 half = root.rectSize() * 0.5f;
    return {canvasPoint.x - half.x, half.y - canvasPoint.y};
}

}  // namespace

GroupState groupStateOf(const Node& node)
{
    if (!node.parent()) return withGroupsOf(node, GroupState{});
    return withGroupsOf(node, groupStateOf(*node.parent()));
}

Node* Input::hitTest(Vec2 canvasPoint) const
{
    std::vector<OnTop> onTop;
    for (auto& root : roots_)
        if (takesTouches(*root)) collectOnTop(*root, Affine{}, GroupState{}, canvasLocalOf(*root, canvasPoint), onTop);
    for (auto it = onTop.rbegin(); it != onTop.rend(); ++it)
        if (Node* hit = frontmostHit(*it->node, it->toCanvas, it->inherited, it->canvasLocal, true)) return hit;

    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        Node& root = **it;
        if (!takesTouches(root)) continue;
        if (Node* hit = frontmostHit(root, Affine{}, GroupState{}, canvasLocalOf(root, canvasPoint), false)) return hit;
    }
    return nullptr;
}

}  // namespace chitayka
