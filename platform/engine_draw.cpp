// The last two steps of a frame, in one walk down the trees: grids place their cells,
// and the drawn nodes become the display list, back to front.
//
// The walk runs every frame while anything moves, after the process has slept and its
// caches have gone cold, so it touches as little as it can: each node once, its
// components only when it has a role the walk looks for, the parent's rectangle carried
// down instead of walked up to, and the engine's own list filled in place.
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
    explicit ItemsInPlace(std::vector<DrawItem>& items) : items_(items) {}

    // The next item, blank; it stays in the list only if `keep` follows.
    DrawItem& next()
    {
        if (count_ == items_.size()) return items_.emplace_back();
        DrawItem& item = items_[count_];
        blankKeepingMemory(item);
        return item;
    }
    void keep() { ++count_; }
    // Drops what the last frame had beyond this one's items.
    void finish() { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(count_), items_.end()); }

private:
    std::vector<DrawItem>& items_;
    std::size_t count_ = 0;
};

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

struct Walk {
    // A node drawn on top, kept for the end of the list with what its place in the tree gave it.
    struct Deferred {
        const Node* node;
        Placement at;
        Vec2 half;
    };

    ItemsInPlace& items;
    Vec2 half;  // half the canvas size: canvas-local to canvas pixels
    std::vector<Deferred> onTop;
    bool insideOnTop = false;

    void visit(const Node& node, const Placement& at)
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
        for (auto& c : node.children())
            if (c->activeSelf()) visit(*c, at.of(*c, groupAlpha));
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
            items.keep();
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

// Every label in the backend's font at the window's pixels: its lines and its size. A
// thin outline still shows: at least one pixel.
void setLabels(DisplayList& list, const Viewport& viewport, LabelLayouts& labels, LabelRequest& request, double now)
{
    auto pixels = [&viewport](float reference) {
        return std::max(1, static_cast<int>(std::lround(reference * viewport.scale)));
    };
    for (DrawItem& item : list.items) {
        if (item.kind != DrawItem::Kind::Text) {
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
    fitCanvases();
    for (auto& r : roots_) layOutTree(*r);
}

const DisplayList& Engine::buildDisplayList()
{
    fitCanvases();
    const DisplayList blank;
    list_.canvasSize = blank.canvasSize;
    list_.background = blank.background;
    ItemsInPlace items(list_.items);
    Walk walk{items, {}, {}, false};
    for (auto& r : roots_) {
        if (!r->activeSelf()) continue;
        if (!r->firstWithRole<Canvas>(kCanvas)) {
            layOutTree(*r);
            continue;
        }
        list_.canvasSize = r->rectSize();
        walk.half = list_.canvasSize * 0.5f;
        walk.visit(*r, {Affine{}, 1.0f, list_.canvasSize});
    }
    walk.visitOnTop();
    items.finish();
    setLabels(list_, Viewport::fit(backend_.screenSize(), list_.canvasSize), labels_, labelRequest_, time_);
    // Layouts of labels that no frame has drawn for a while are forgotten.
    if (time_ - lastLabelSweep_ >= 1) {
        lastLabelSweep_ = time_;
        labels_.dropUnusedSince(time_ - kLabelKeepSeconds);
    }
    return list_;
}

}  // namespace chitayka
