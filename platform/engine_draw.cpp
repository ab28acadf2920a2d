// The last two steps of a frame, in one walk down the trees: grids place their cells,
// and the drawn nodes become the display list, back to front.
//
// The walk runs every frame while anything moves, after the process has slept and its
// caches have gone cold, so it touches as little as it can: each node once, its
// components only when it has a role the walk looks for, the parent's rectangle carried
// down instead of walked up to, and the engine's own list filled in place. When only
// tweens moved nodes, it walks only their subtrees, from where the last walk found
// them, into their own stretches of the list (see Engine).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.hpp"

namespace chitayka {

namespace {

void layOutGrid(const Node& node)
{
    if (auto* grid = node.firstWithRole<GridLayout>(kLaysOutChildren); grid && grid->enabled()) {
        grid->calculateLayoutInputHorizontal();
        grid->layOut();
    }
}

void layOutTree(const Node& node)
{
    if (!node.activeSelf()) return;
    layOutGrid(node);
    for (auto& c : node.children()) layOutTree(*c);
}

// A group that keeps the alpha below it as small as the alpha above: switched off, or
// multiplying it by 0 to 1 without ignoring the groups above.
bool staysWithinGroupAlpha(const PanelGroup& group)
{
    return !group.enabled() || (!group.ignoreParentGroups && group.alpha >= 0 && group.alpha <= 1);
}

// Lays out the grids below a node whose panel groups made it transparent, and tells
// whether all of it stays so: a group inside that ignores the ones above it, or that
// multiplies by more than 1, may show again (the walk then goes through as usual).
bool layOutUnseenChildren(const Node& node)
{
    if (!(node.rolesBelow() & (kLaysOutChildren | kGroupsPanels))) return true;
    for (auto& c : node.children()) {
        if (!c->activeSelf()) continue;
        if (auto* group = c->firstWithRole<PanelGroup>(kGroupsPanels); group && !staysWithinGroupAlpha(*group))
            return false;
        layOutGrid(*c);
        if (!layOutUnseenChildren(*c)) return false;
    }
    return true;
}

// Scaled to 0 or turned edge-on: nothing shows. Such a node's text would
// otherwise be wrapped to no width and drawn one word a line.
bool squeezedToNothing(const Affine& m) { return std::fabs(m.a * m.d - m.b * m.c) < 1e-6f; }

// Resets an item of the last frame for a new one, keeping the memory of its strings.
void blankKeepingMemory(DrawItem& item)
{
    static const DrawItem blank;
    std::vector<std::string> lines = std::move(item.lines);  // set again, or emptied, by setLabels
    item = blank;  // its strings emptied in place
    item.lines = std::move(lines);
}

// The items of a list written over those of the last frame, one by one, so that a
// frame that draws what the last one drew allocates nothing.
class ItemsInPlace {
public:
    // The whole list; `owners`, when given, gets the node of each item beside it.
    explicit ItemsInPlace(std::vector<DrawItem>& items, std::vector<const Node*>* owners = nullptr)
        : items_(items), owners_(owners)
    {
    }
    // Only the items [first, first + count): a subtree drawn again in its own stretch.
    ItemsInPlace(std::vector<DrawItem>& items, std::vector<const Node*>* owners, std::size_t first, std::size_t count)
        : items_(items), owners_(owners), count_(first), end_(first + count)
    {
    }

    // The next item, blank; it stays in the list only if `keep` follows.
    DrawItem& next()
    {
        if (count_ == end_) {  // one item too many for the stretch: written aside
            blankKeepingMemory(spare_);
            return spare_;
        }
        if (count_ == items_.size()) return items_.emplace_back();
        DrawItem& item = items_[count_];
        blankKeepingMemory(item);
        return item;
    }
    void keep(const Node& owner)
    {
        if (count_ == end_) {
            overflowed_ = true;
            return;
        }
        if (owners_) {
            if (owners_->size() <= count_) owners_->resize(count_ + 1);
            (*owners_)[count_] = &owner;
        }
        ++count_;
    }
    // Where the next item goes.
    std::size_t position() const { return count_; }
    // More items came than the stretch holds.
    bool overflowed() const { return overflowed_; }
    // Drops what the last frame had beyond this one's items.
    void finish()
    {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(count_), items_.end());
        if (owners_) owners_->resize(count_);
    }

private:
    std::vector<DrawItem>& items_;
    std::vector<const Node*>* owners_;
    std::size_t count_ = 0;
    std::size_t end_ = static_cast<std::size_t>(-1);
    DrawItem spare_;
    bool overflowed_ = false;
};

struct Walk {
    // A node drawn on top, kept for the end of the list with what its place in the tree gave it.
    struct Deferred {
        const Node* node;
        Placement at;
        Vec2 half;
    };

    ItemsInPlace& items;
    Vec2 half;  // half the canvas size: canvas-local to canvas pixels
    DrawnSubtrees* noted = nullptr;  // where the subtrees of tweened nodes are noted; null: nowhere
    std::vector<Deferred> onTop;
    bool insideOnTop = false;
    std::size_t visited = 0;

    // A child, placed in its parent's space. Where it is drawn is noted when it is one
    // of the noted nodes, with what its placement comes from, so that a later walk can
    // place it again as it moves.
    void visitChild(const Node& child, const Placement& parentAt, float groupAlpha)
    {
        DrawnSubtree* subtree = noted ? noted->find(&child) : nullptr;
        if (!subtree) {
            if (child.activeSelf()) visit(child, parentAt.of(child, groupAlpha));
            return;
        }
        std::size_t first = items.position();
        visit(child, parentAt.of(child, groupAlpha));
        subtree->parentAt = parentAt;
        subtree->groupAlpha = groupAlpha;
        subtree->half = half;
        subtree->first = first;
        subtree->count = items.position() - first;
        subtree->drawn = true;
    }

    void visit(const Node& node, const Placement& at)
    {
        ++visited;
        visitNode(node, at);
    }

    void visitNode(const Node& node, const Placement& at)
    {
        if (!node.activeSelf()) return;
        if (node.drawsOnTop() && !insideOnTop) {
            onTop.push_back({&node, at, half});
            return;
        }
        float groupAlpha = at.groupAlpha;
        if (auto* group = node.firstWithRole<PanelGroup>(kGroupsPanels); group && group->enabled())
            groupAlpha = (group->ignoreParentGroups ? 1.0f : groupAlpha) * group->alpha;
        layOutGrid(node);
        if (groupAlpha <= 0.001f && layOutUnseenChildren(node)) return;
        if (node.hasRect() && groupAlpha > 0.001f && (node.componentRoles() & kDrawn) &&
            !squeezedToNothing(at.toCanvas))
            drawGraphics(node, at, groupAlpha);
        for (auto& c : node.children()) visitChild(*c, at, groupAlpha);
    }

    void drawGraphics(const Node& node, const Placement& at, float groupAlpha)
    {
        for (auto& component : node.components()) {
            unsigned roles = component->roles();
            if (!(roles & kDrawn) || !component->enabled()) continue;
            auto* graphic = static_cast<const Graphic*>(component.get());
            DrawItem& item = items.next();
            place(node, at, item);
            item.color = graphic->color;
            item.color.a *= groupAlpha;
            if (item.color.a <= 0.001f) continue;
            if (roles & kDrawnImage) {
                if (!fillImage(*static_cast<const Image*>(graphic), item)) continue;
            } else if (roles & kDrawnText) {
                auto* text = static_cast<const Text*>(graphic);
                if (text->text.empty()) continue;
                fillText(*text, item, at.toCanvas);
            }
            items.keep(node);
        }
    }

    void place(const Node& node, const Placement& at, DrawItem& item) const
    {
        const Affine& m = at.toCanvas;
        Vec2 min = node.rectMinFor(at.size);
        Vec2 centre = m.apply(min + at.size * 0.5f);
        item.center = {half.x + centre.x, half.y - centre.y};
        float sx = lengthOf(m.a, m.b), sy = lengthOf(m.c, m.d);
        if (m.a * m.d - m.b * m.c < 0) sx = -sx;  // mirrored: drawn flipped
        item.size = {at.size.x * sx, at.size.y * sy};
        // The direction of the local y axis gives the turn; counter-clockwise in canvas space is clockwise negated.
        item.angle = -turnOf(m) * 180.0f / kPi;
    }

    // The length of (x, y); most nodes are neither turned nor skewed, and then it is |x|
    // or |y| exactly, as hypot gives it.
    static float lengthOf(float x, float y)
    {
        if (y == 0) return std::fabs(x);
        if (x == 0) return std::fabs(y);
        return std::hypot(x, y);
    }

    // The angle of the local y axis from upright, as atan2 gives it, without it when upright.
    static float turnOf(const Affine& m) { return m.c == 0 && m.d > 0 ? -m.c : std::atan2(-m.c, m.d); }

    static bool fillImage(const Image& image, DrawItem& item)
    {
        if (image.picture) {
            item.kind = DrawItem::Kind::Picture;
            item.picture = image.picture.path;
            item.preserveAspect = image.preserveAspect;
            return true;
        }
        if (!image.drawEmpty) return false;
        item.kind = DrawItem::Kind::Panel;
        item.cornerRadius = image.cornerRadius;
        return true;
    }

    // After every canvas: the nodes drawn on top, in tree order. One inside another is drawn with it.
    void visitOnTop()
    {
        insideOnTop = true;
        for (const Deferred& d : onTop) {
            half = d.half;
            visit(*d.node, d.at);
        }
        onTop.clear();
    }

    static void fillText(const Text& text, DrawItem& item, const Affine& m)
    {
        float scale = lengthOf(m.c, m.d);
        item.kind = DrawItem::Kind::Text;
        item.text = text.text;
        item.fontSize = text.fontSize * scale;
        item.bestFit = text.bestFit;
        item.minSize = text.minSize * scale;
        item.maxSize = text.maxSize * scale;
        item.hAlign = text.hAlign;
        item.vAlign = text.vAlign;
        if (text.outlineWidth > 0) {
            item.outlineWidth = text.outlineWidth * scale;
            item.outlineColor = text.outlineColor;
            item.outlineColor.a *= item.color.a;
        }
    }
};

// A label fitted to its box that cannot reach into the canvas, however it comes out: its
// box, and what even the smallest size might run past it, one line per letter, lie beyond
// the edges (a train's wagon before it drives in). Fitting it would try size after size
// of text that no one sees.
bool fittedOutOfSight(const DrawItem& item, Vec2 canvasSize)
{
    if (!item.bestFit) return false;
    std::size_t letters = 0;
    for (unsigned char c : item.text) letters += (c & 0xC0) != 0x80;
    float reach = 0.5f * std::hypot(item.size.x, item.size.y) + 1.5f * item.minSize * static_cast<float>(letters) +
                  item.outlineWidth;
    return item.center.x + reach < 0 || item.center.x - reach > canvasSize.x || item.center.y + reach < 0 ||
           item.center.y - reach > canvasSize.y;
}

// Every label in the backend's font at the window's pixels: its lines and its size. A
// thin outline still shows: at least one pixel. A fitted label out of sight has none.
void setLabels(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end, const Viewport& viewport,
               Vec2 canvasSize, LabelLayouts& labels, LabelRequest& request, double now)
{
    auto pixels = [&viewport](float reference) {
        return std::max(1, static_cast<int>(std::lround(reference * viewport.scale)));
    };
    for (auto it = begin; it != end; ++it) {
        DrawItem& item = *it;
        if (item.kind != DrawItem::Kind::Text || fittedOutOfSight(item, canvasSize)) {
            item.lines.clear();
            continue;
        }
        request.text = item.text;
        request.fontSize = item.fontSize;
        request.bestFit = item.bestFit;
        request.minSize = item.minSize;
        request.maxSize = item.maxSize;
        request.boxWidth = static_cast<int>(std::lround(std::fabs(item.size.x) * viewport.scale));
        request.boxHeight = static_cast<int>(std::lround(std::fabs(item.size.y) * viewport.scale));
        request.scale = viewport.scale;
        request.hAlign = item.hAlign;
        const LabelLines& laid = labels.get(request, now);
        item.lines = laid.lines;
        item.pixelSize = laid.pixelSize;
        item.linesSize = {static_cast<float>(laid.width), static_cast<float>(laid.height)};
        item.outlinePixels = item.outlineWidth > 0 ? pixels(item.outlineWidth) : 0;
    }
}

}  // namespace

void Engine::resolveLayout()
{
    bool wasWriting = writingOwnLayout_;
    writingOwnLayout_ = true;
    fitCanvases();
    for (auto& r : roots_) layOutTree(*r);
    writingOwnLayout_ = wasWriting;
}

// The window took another size, or the device another notch or home bar, since the
// last walk of the whole tree: the canvases are fitted again and every node placed anew.
bool Engine::windowChanged() const
{
    return backend_.screenSize() != drawnScreenSize_ || backend_.safeArea() != drawnSafeArea_;
}

void Engine::layOutIfChanged()
{
    if (!drawOnlyChanges_ || everythingChanged_ || !changed_.empty() || windowChanged())
        resolveLayout();
}

namespace {

// The whole tree into `list`, over what it held. Notes where the subtrees of `noted` go.
std::size_t walkWholeTree(const std::vector<std::unique_ptr<Node>>& roots, DisplayList& list, DrawnSubtrees* noted,
                          std::vector<const Node*>* owners = nullptr)
{
    const DisplayList blank;
    list.canvasSize = blank.canvasSize;
    list.background = blank.background;
    ItemsInPlace items(list.items, owners);
    Walk walk{items, {}, noted, {}, false, 0};
    for (auto& r : roots) {
        if (!r->activeSelf()) continue;
        if (!r->firstWithRole<Canvas>(kCanvas)) {
            layOutTree(*r);
            continue;
        }
        list.canvasSize = r->rectSize();
        walk.half = list.canvasSize * 0.5f;
        walk.visit(*r, {Affine{}, 1.0f, list.canvasSize});
    }
    // A node on top has its items at the end of the list, apart from its subtree's.
    if (noted && !walk.onTop.empty()) noted->forget();
    walk.visitOnTop();
    items.finish();
    return walk.visited;
}

}  // namespace

const DisplayList& Engine::buildDisplayList()
{
    list_.redrawnSince = 0;  // every item is written anew
    writingOwnLayout_ = true;
    fitCanvases();
    tweenTargets_.clear();
    tweens_.collectTargets(tweenTargets_);
    drawnSubtrees_.startFullBuild(tweenTargets_);
    nodesVisited_ = walkWholeTree(roots_, list_, &drawnSubtrees_, &itemOwners_);
    Viewport viewport = Viewport::fit(backend_.screenSize(), list_.canvasSize);
    setLabels(list_.items.begin(), list_.items.end(), viewport, list_.canvasSize, labels_, labelRequest_, time_);
    writingOwnLayout_ = false;
    drawnScreenSize_ = backend_.screenSize();
    drawnSafeArea_ = backend_.safeArea();
    clearChangeMarks();
    // Layouts of labels that no frame has drawn for a while are forgotten.
    if (time_ - lastLabelSweep_ >= 1) {
        lastLabelSweep_ = time_;
        labels_.dropUnusedSince(time_ - kLabelKeepSeconds);
    }
    return list_;
}

DisplayList Engine::wholeTreeDisplayList()
{
    bool wasWriting = writingOwnLayout_;
    writingOwnLayout_ = true;
    DisplayList list;
    walkWholeTree(roots_, list, nullptr);
    Viewport viewport = Viewport::fit(backend_.screenSize(), list.canvasSize);
    setLabels(list.items.begin(), list.items.end(), viewport, list.canvasSize, labels_, labelRequest_, time_);
    writingOwnLayout_ = wasWriting;
    return list;
}

const DisplayList& Engine::drawChanges()
{
    drewOnlyChanges_ = false;
    list_.redrawnSince = 0;
    list_.redrawn.clear();
    ++list_.number;
    if (!drawOnlyChanges_ || everythingChanged_ || windowChanged() ||
        !drawnSubtrees_.usable() || !redrawChangedSubtrees())
        return buildDisplayList();
    drewOnlyChanges_ = true;
    list_.redrawnSince = list_.number - 1;
    clearChangeMarks();
    if (time_ - lastLabelSweep_ >= 1) {
        lastLabelSweep_ = time_;
        labels_.dropUnusedSince(time_ - kLabelKeepSeconds);
    }
    return list_;
}

// The subtrees of the marked nodes (one inside another goes with it), each drawn again
// from where the last walk found it, into the items it had. False when that cannot
// stand for the whole walk: a node the last walk did not draw, one whose parent's grid
// places it, a subtree that now draws more or fewer items. The list is then made whole.
bool Engine::redrawChangedSubtrees()
{
    changedSubtrees_.clear();
    for (NodeRef& ref : changed_) {
        Node* node = ref.get();
        if (!node) continue;
        bool inside = false;
        for (const Node* p = node->parent(); p && !inside; p = p->parent()) inside = p->changedSinceDrawn();
        if (!inside) changedSubtrees_.push_back(node);
    }
    nodesVisited_ = 0;
    writingOwnLayout_ = true;
    bool redrawn = true;
    for (Node* node : changedSubtrees_) {
        DrawnSubtree* drawn = drawnSubtrees_.find(node);
        const Node* parent = node->parent();
        if (!drawn || !drawn->drawn || !parent || parent->firstWithRole<GridLayout>(kLaysOutChildren)) {
            redrawn = false;
            break;
        }
        std::size_t first = drawn->first, count = drawn->count;
        ItemsInPlace items(list_.items, &itemOwners_, first, count);
        Walk walk{items, drawn->half, &drawnSubtrees_, {}, false, 0};
        walk.visitChild(*node, drawn->parentAt, drawn->groupAlpha);
        nodesVisited_ += walk.visited;
        if (items.overflowed() || items.position() != first + count || !walk.onTop.empty()) {
            redrawn = false;
            break;
        }
        list_.redrawn.push_back({first, count});
        auto begin = list_.items.begin() + static_cast<std::ptrdiff_t>(first);
        setLabels(begin, begin + static_cast<std::ptrdiff_t>(count), Viewport::fit(backend_.screenSize(), list_.canvasSize),
                  list_.canvasSize, labels_, labelRequest_, time_);
    }
    writingOwnLayout_ = false;
    return redrawn;
}

}  // namespace chitayka
