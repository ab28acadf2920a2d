// The last two steps of a frame: grids place their cells, then the drawn nodes
// become the display list, back to front.
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine.hpp"

namespace chitayka {

namespace {

// What the last two steps look for among a node's components. They ask it of every
// component of every node, every frame; dynamic_cast would compare type names as
// strings each time (the better part of a frame's work on the menu), yet the answer
// is the same for every component of one type: it is worked out once per type.
enum Kind : unsigned { kGridLayout = 1, kPanelGroup = 2, kGraphic = 4, kImage = 8, kText = 16 };

unsigned kindsOf(const Component& component)
{
    static std::vector<std::pair<const std::type_info*, unsigned>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [knownType, kinds] : known)
        if (knownType == type) return kinds;
    unsigned kinds = (dynamic_cast<const GridLayout*>(&component) ? kGridLayout : 0u) |
                     (dynamic_cast<const PanelGroup*>(&component) ? kPanelGroup : 0u) |
                     (dynamic_cast<const Graphic*>(&component) ? kGraphic : 0u) |
                     (dynamic_cast<const Image*>(&component) ? kImage : 0u) |
                     (dynamic_cast<const Text*>(&component) ? kText : 0u);
    known.emplace_back(type, kinds);
    return kinds;
}

// The node's first component of a kind, as Node::get<T> would find it.
template <class T>
T* firstOfKind(const Node& node, Kind kind)
{
    for (auto& component : node.components())
        if (kindsOf(*component) & kind) return static_cast<T*>(component.get());
    return nullptr;
}

void layOutTree(Node& node)
{
    if (!node.activeSelf()) return;
    if (auto* grid = firstOfKind<GridLayout>(node, kGridLayout); grid && grid->enabled()) {
        grid->calculateLayoutInputHorizontal();
        grid->layOut();
    }
    for (auto& c : node.children()) layOutTree(*c);
}

// Scaled to 0 or turned edge-on: nothing shows. Such a node's text would
// otherwise be wrapped to no width and drawn one word a line.
bool squeezedToNothing(const Affine& m) { return std::fabs(m.a * m.d - m.b * m.c) < 1e-6f; }

struct Walk {
    // A node drawn on top, kept for the end of the list with what its place in the tree gave it.
    struct Deferred {
        const Node* node;
        Affine toCanvas;
        float groupAlpha;
        Vec2 half;
    };

    DisplayList& list;
    Vec2 half;  // half the canvas size: canvas-local to canvas pixels
    std::vector<Deferred> onTop;
    bool insideOnTop = false;

    // `toCanvas` maps the node's local space to the canvas node's local space.
    void visit(const Node& node, const Affine& toCanvas, float groupAlpha)
    {
        if (!node.activeSelf()) return;
        if (node.drawsOnTop() && !insideOnTop) {
            onTop.push_back({&node, toCanvas, groupAlpha, half});
            return;
        }
        if (auto* group = firstOfKind<PanelGroup>(node, kPanelGroup); group && group->enabled())
            groupAlpha = (group->ignoreParentGroups ? 1.0f : groupAlpha) * group->alpha;
        if (node.hasRect() && groupAlpha > 0.001f && !squeezedToNothing(toCanvas))
            drawGraphics(node, toCanvas, groupAlpha);
        for (auto& c : node.children()) visit(*c, toCanvas * c->localMatrix(), groupAlpha);
    }

    void drawGraphics(const Node& node, const Affine& m, float groupAlpha)
    {
        for (auto& component : node.components()) {
            unsigned kinds = kindsOf(*component);
            if (!(kinds & kGraphic) || !component->enabled()) continue;
            auto* graphic = static_cast<Graphic*>(component.get());
            DrawItem item = place(node, m);
            item.color = graphic->color;
            item.color.a *= groupAlpha;
            if (item.color.a <= 0.001f) continue;
            if (kinds & kImage) {
                if (!fillImage(*static_cast<Image*>(graphic), item)) continue;
            } else if (kinds & kText) {
                auto* text = static_cast<Text*>(graphic);
                if (text->text.empty()) continue;
                fillText(*text, item, m);
            }
            list.items.push_back(std::move(item));
        }
    }

    DrawItem place(const Node& node, const Affine& m) const
    {
        DrawItem item;
        Vec2 size = node.rectSize();
        Vec2 min = node.rectMinFor(size);
        Vec2 centre = m.apply(min + size * 0.5f);
        item.center = {half.x + centre.x, half.y - centre.y};
        float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        if (m.a * m.d - m.b * m.c < 0) sx = -sx;  // mirrored: drawn flipped
        item.size = {size.x * sx, size.y * sy};
        // The direction of the local y axis gives the turn; counter-clockwise in canvas space is clockwise negated.
        item.angle = -std::atan2(-m.c, m.d) * 180.0f / kPi;
        return item;
    }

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
            visit(*d.node, d.toCanvas, d.groupAlpha);
        }
        onTop.clear();
    }

    static void fillText(const Text& text, DrawItem& item, const Affine& m)
    {
        float scale = std::hypot(m.c, m.d);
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
void setLabels(DisplayList& list, const Viewport& viewport, LabelLayouts& labels, double now)
{
    auto pixels = [&viewport](float reference) {
        return std::max(1, static_cast<int>(std::lround(reference * viewport.scale)));
    };
    LabelRequest request;
    for (DrawItem& item : list.items) {
        if (item.kind != DrawItem::Kind::Text) continue;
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

DisplayList Engine::buildDisplayList()
{
    DisplayList list;
    Walk walk{list, {}, {}, false};
    for (auto& r : roots_) {
        auto* canvas = r->get<Canvas>();
        if (!canvas || !r->activeSelf()) continue;
        list.canvasSize = r->rectSize();
        walk.half = list.canvasSize * 0.5f;
        walk.visit(*r, Affine{}, 1.0f);
    }
    walk.visitOnTop();
    setLabels(list, Viewport::fit(backend_.screenSize(), list.canvasSize), labels_, time_);
    // Layouts of labels that no frame has drawn for a while are forgotten.
    if (time_ - lastLabelSweep_ >= 1) {
        lastLabelSweep_ = time_;
        labels_.dropUnusedSince(time_ - kLabelKeepSeconds);
    }
    return list;
}

}  // namespace chitayka
