#include "platform/scenery_handoff.hpp"

#include <algorithm>
#include <cmath>

namespace chitayka {

namespace {

bool isWithin(const Node* node, const Node* ancestor)
{
    for (; node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

// The looping node whose subtree holds every other one; null when they lie in several subtrees.
const Node* commonRoot(const std::vector<LoopMotion>& loops)
{
    const Node* root = nullptr;
    for (const LoopMotion& loop : loops) {
        bool below = std::any_of(loops.begin(), loops.end(), [&](const LoopMotion& other) {
            return other.node != loop.node && isWithin(loop.node, other.node);
        });
        if (below) continue;
        if (root && root != loop.node) return nullptr;
        root = loop.node;
    }
    return root;
}

float length(Vec2 v) { return std::hypot(v.x, v.y); }

// The largest stretch along either axis that a piece's scale takes over its loops.
float largestScale(const SceneryLayer::Piece& piece)
{
    for (const SceneryLayer::Loop& loop : piece.loops) {
        if (loop.property != SceneryLayer::Loop::Property::Scale) continue;
        float most = 0;
        for (Vec2 key : loop.keys) most = std::max({most, std::fabs(key.x), std::fabs(key.y)});
        return most;
    }
    return std::max(std::fabs(piece.scale.x), std::fabs(piece.scale.y));
}

// Where an item of the list may land, in window pixels: its turned box, and for a label
// the lines that may run past it. (What the canvas smooths at an edge stays within the
// pixels the edge touches, and the layer's reach is exact: two shapes that only touch
// share no pixel.)
void windowBounds(const DrawItem& item, const Viewport& viewport, Vec2& min, Vec2& max)
{
    float t = radians(item.angle), cs = std::fabs(std::cos(t)), sn = std::fabs(std::sin(t));
    float w = std::fabs(item.size.x) * 0.5f, h = std::fabs(item.size.y) * 0.5f;
    Vec2 half{(w * cs + h * sn) * viewport.scale, (w * sn + h * cs) * viewport.scale};
    if (item.kind == DrawItem::Kind::Text) {
        float reach = 0.5f * length(item.linesSize) + static_cast<float>(item.pixelSize + item.outlinePixels);
        half = {half.x + reach, half.y + reach};
    }
    Vec2 centre = viewport.toScreen(item.center);
    min = centre - half;
    max = centre + half;
}

// Whether a box reaches into a circle.
bool reachesInto(Vec2 min, Vec2 max, Vec2 centre, float radius)
{
    Vec2 nearest{std::clamp(centre.x, min.x, max.x), std::clamp(centre.y, min.y, max.y)};
    return length(nearest - centre) < radius;
}

// Whether a box lies wholly within a circle.
bool liesWithin(Vec2 min, Vec2 max, Vec2 centre, float radius)
{
    float far = length({std::max(centre.x - min.x, max.x - centre.x), std::max(centre.y - min.y, max.y - centre.y)});
    return far <= radius;
}

// Builds the pieces of one subtree, parents first.
class PieceBuilder {
public:
    PieceBuilder(const SceneryFrame& frame, const DrawnSubtree& drawn, SceneryLayer& layer)
        : frame_(frame), first_(drawn.first), end_(drawn.first + drawn.count), layer_(layer)
    {
    }

    // False when the subtree holds what a backend cannot play: a label, a node drawn on
    // top, a loop of a kind or on an axis it has no form for.
    bool add(const Node& node, int parent, const Placement& parentAt)
    {
        if (!node.activeSelf()) return true;
        if (node.drawsOnTop()) return false;
        Placement at = parentAt.of(node, 1);
        int index = static_cast<int>(layer_.pieces.size());
        layer_.pieces.emplace_back();
        if (!describe(node, parent, parentAt, at)) return false;
        for (auto& child : node.children())
            if (!add(*child, index, at)) return false;
        SceneryLayer::Piece& piece = layer_.pieces[static_cast<std::size_t>(index)];
        bool needed = !piece.items.empty() || !piece.loops.empty() || layer_.pieces.size() > static_cast<std::size_t>(index) + 1;
        if (!needed) layer_.pieces.pop_back();
        return true;
    }
    std::size_t itemsFound() const { return found_; }

private:
    bool describe(const Node& node, int parent, const Placement& parentAt, const Placement& at)
    {
        SceneryLayer::Piece& piece = layer_.pieces.back();
        piece.parent = parent;
        Affine local = node.localMatrixIn(parentAt.size);
        piece.position = {local.tx, -local.ty};
        Vec3 euler = node.localEuler(), scale = node.localScale();
        float squeezeX = cosOfDegrees(euler.y), squeezeY = cosOfDegrees(euler.x);
        piece.angle = -euler.z;
        piece.scale = {scale.x * squeezeX, scale.y * squeezeY};
        for (const LoopMotion& motion : frame_.loops) {
            if (motion.node != &node) continue;
            SceneryLayer::Loop loop;
            loop.loopSeconds = motion.loopSeconds;
            loop.intoLoop = motion.intoLoop;
            loop.loopsLeft = motion.loopsLeft;
            if (motion.property == LoopMotion::Property::Euler) {
                loop.property = SceneryLayer::Loop::Property::Turn;
                for (Vec3 key : motion.keys) {
                    if (key.x != euler.x || key.y != euler.y) return false;  // a turn out of the screen's plane
                    loop.keys.push_back({-key.z, 0});
                }
            } else {
                loop.property = SceneryLayer::Loop::Property::Scale;
                for (Vec3 key : motion.keys) loop.keys.push_back({key.x * squeezeX, key.y * squeezeY});
            }
            bool twice = std::any_of(piece.loops.begin(), piece.loops.end(),
                                     [&](const SceneryLayer::Loop& l) { return l.property == loop.property; });
            if (twice) return false;  // two tweens on one property: the later one wins, frame by frame
            piece.loops.push_back(std::move(loop));
        }
        Vec2 min = node.rectMinFor(at.size);
        Vec2 centre = min + at.size * 0.5f;
        for (std::size_t i = first_; i < end_; ++i) {
            if (frame_.owners[i] != &node) continue;
            const DrawItem& item = frame_.list.items[i];
            if (item.kind == DrawItem::Kind::Text) return false;
            DrawItem own;
            own.kind = item.kind;
            own.center = {centre.x, -centre.y};
            own.size = at.size;
            own.color = item.color;
            own.picture = item.picture;
            own.preserveAspect = item.preserveAspect;
            own.cornerRadius = item.cornerRadius;
            piece.items.push_back(std::move(own));
            piece.shownSizes.push_back(Vec2{std::fabs(item.size.x), std::fabs(item.size.y)} * frame_.viewport.scale);
            ++found_;
        }
        return true;
    }

    const SceneryFrame& frame_;
    std::size_t first_, end_;
    SceneryLayer& layer_;
    std::size_t found_ = 0;
};

// How far an unturned item of a piece reaches from the piece's pivot: its farthest
// corner, rounded off by the panel's corner radius.
float reachOf(const DrawItem& item)
{
    Vec2 half{std::fabs(item.size.x) * 0.5f, std::fabs(item.size.y) * 0.5f};
    float round = item.kind == DrawItem::Kind::Panel ? std::clamp(item.cornerRadius, 0.0f, std::min(half.x, half.y)) : 0;
    Vec2 corner{std::fabs(item.center.x) + half.x - round, std::fabs(item.center.y) + half.y - round};
    return length(corner) + round;
}

// The subtree's parent's space, y down, to window pixels.
Affine frameOf(const DrawnSubtree& drawn, const Viewport& viewport)
{
    auto toWindow = [&](Vec2 q) {
        Vec2 v = drawn.parentAt.toCanvas.apply({q.x, -q.y});
        return viewport.toScreen({drawn.half.x + v.x, drawn.half.y - v.y});
    };
    Vec2 o = toWindow({0, 0}), x = toWindow({1, 0}) - o, y = toWindow({0, 1}) - o;
    return {x.x, x.y, y.x, y.y, o.x, o.y};
}

// Where the layer may reach in window pixels over its loops: a circle round the subtree's
// pivot that holds every piece however far it turns, at the largest of its scales.
void sweep(SceneryLayer& layer)
{
    std::vector<float> reach(layer.pieces.size(), 0);
    for (std::size_t k = layer.pieces.size(); k-- > 0;) {
        const SceneryLayer::Piece& piece = layer.pieces[k];
        for (const DrawItem& item : piece.items) reach[k] = std::max(reach[k], reachOf(item));
        float outer = length(piece.position) + reach[k] * largestScale(piece);
        if (piece.parent >= 0) {
            float& parentReach = reach[static_cast<std::size_t>(piece.parent)];
            parentReach = std::max(parentReach, outer);
        }
    }
    const SceneryLayer::Piece& root = layer.pieces.front();
    const Affine& f = layer.frame;
    // The frame's largest stretch in any direction: its larger singular value.
    float sum = f.a * f.a + f.b * f.b + f.c * f.c + f.d * f.d, det = f.a * f.d - f.b * f.c;
    float stretch = std::sqrt(0.5f * (sum + std::sqrt(std::max(0.0f, sum * sum - 4 * det * det))));
    float radius = reach.front() * largestScale(root) * stretch;
    layer.sweptCentre = f.apply(root.position);
    layer.sweptRadius = radius;
}

// The items drawn after the subtree: those over where it reaches go into the layer when
// they lie within it and stand still; any other reaching into it keeps the layer off.
bool takeItemsOver(const SceneryFrame& frame, std::size_t after, SceneryLayer& layer, std::vector<std::size_t>& taken)
{
    for (std::size_t i = after; i < frame.list.items.size(); ++i) {
        const DrawItem& item = frame.list.items[i];
        Vec2 min, max;
        windowBounds(item, frame.viewport, min, max);
        if (!reachesInto(min, max, layer.sweptCentre, layer.sweptRadius)) continue;
        if (item.kind == DrawItem::Kind::Text || !liesWithin(min, max, layer.sweptCentre, layer.sweptRadius)) return false;
        DrawItem over = item;
        over.center = frame.viewport.toScreen(item.center);
        over.size = item.size * frame.viewport.scale;
        over.cornerRadius = item.cornerRadius * frame.viewport.scale;
        layer.over.push_back(std::move(over));
        taken.push_back(i);
    }
    return true;
}

}  // namespace

bool buildSceneryLayer(const SceneryFrame& frame, SceneryLayer& layer, std::vector<std::size_t>& taken)
{
    layer = {};
    taken.clear();
    if (frame.loops.empty() || frame.owners.size() != frame.list.items.size()) return false;
    for (const LoopMotion& loop : frame.loops)
        if (!loop.node || !loop.scenery || loop.property == LoopMotion::Property::Other || loop.keys.size() < 2)
            return false;
    const Node* root = commonRoot(frame.loops);
    const DrawnSubtree* drawn = root ? frame.drawn.find(root) : nullptr;
    if (!drawn || !drawn->drawn || drawn->count == 0 || drawn->first + drawn->count > frame.list.items.size())
        return false;
    PieceBuilder pieces(frame, *drawn, layer);
    if (!pieces.add(*root, -1, drawn->parentAt) || layer.pieces.empty() || pieces.itemsFound() != drawn->count)
        return false;
    layer.frame = frameOf(*drawn, frame.viewport);
    sweep(layer);
    for (std::size_t i = drawn->first; i < drawn->first + drawn->count; ++i) taken.push_back(i);
    return takeItemsOver(frame, drawn->first + drawn->count, layer, taken);
}

double sceneryEndsAt(const std::vector<LoopMotion>& loops, double now)
{
    double ends = -1;
    for (const LoopMotion& loop : loops) {
        if (loop.loopsLeft < 0) continue;
        double at = now - loop.intoLoop + loop.loopsLeft * static_cast<double>(loop.loopSeconds);
        if (ends < 0 || at < ends) ends = at;
    }
    return ends;
}

}  // namespace chitayka
