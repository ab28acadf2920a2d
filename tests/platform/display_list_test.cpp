// The frame's walk: grids placed and the display list built in one pass, over the
// list of the frame before, and past what transparent panel groups hide.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

using testing::EngineFixture;

Node& rectChild(Node& parent, const std::string& name, Vec2 size, Vec2 position = {})
{
    Node& child = parent.createChild(name);
    child.enableRect();
    child.rect().sizeDelta = size;
    child.rect().anchoredPosition = position;
    return child;
}

// An engine on a canvas of a picture, a label that wraps to lines, a rounded panel and a
// rimmed label, in that order.
struct Scene {
    HeadlessBackend backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore store;
    Engine engine{backend, store, 1};
    Node& canvas = makeCanvas();
    double now = 0;

    Scene()
    {
        rectChild(canvas, "Picture", {120, 120}, {-300, 0}).add<Image>().picture = Picture{"ImagesLetter/кот"};
        rectChild(canvas, "Label", {160, 200}, {-100, 0}).add<Text>().text = "длинная подпись в несколько строк";
        auto& rounded = rectChild(canvas, "Panel", {100, 60}, {100, 0}).add<Image>();
        rounded.cornerRadius = 12;
        rounded.color = {0.2f, 0.4f, 0.6f, 1};
        auto& rimmed = rectChild(canvas, "Rimmed", {200, 80}, {300, 0}).add<Text>();
        rimmed.text = "кот";
        rimmed.outlineWidth = 3;
    }
    Node& makeCanvas()
    {
        auto root = std::make_unique<Node>("Canvas");
        root->add<Canvas>();
        return engine.addRoot(std::move(root));
    }
    void frame() { engine.runFrame(now += 1.0 / 60); }
};

Text& textOf(Node& canvas, const char* name) { return *canvas.find(name)->get<Text>(); }

struct ListChange {
    const char* name;
    std::function<void(Node& canvas)> apply;
};

void PrintTo(const ListChange& change, std::ostream* out) { *out << change.name; }

class ListOverTheLastFrame : public ::testing::TestWithParam<ListChange> {};

// Each item of a frame is written over the item in its place the frame before: whatever
// that item was, the list comes out as one built afresh for the same tree.
TEST_P(ListOverTheLastFrame, IsTheListBuiltAfresh)
{
    Scene reused, fresh;
    reused.frame();
    GetParam().apply(reused.canvas);
    reused.frame();
    GetParam().apply(fresh.canvas);
    fresh.frame();

    const DisplayList& got = reused.backend.lastFrame();
    const DisplayList& want = fresh.backend.lastFrame();
    ASSERT_EQ(got.items.size(), want.items.size());
    for (std::size_t i = 0; i < want.items.size(); ++i)
        EXPECT_TRUE(got.items[i] == want.items[i]) << "item " << i << ": [" << got.items[i].text << "] ["
                                                   << want.items[i].text << "]";
    EXPECT_EQ(got.canvasSize, want.canvasSize);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ListOverTheLastFrame,
    ::testing::Values(
        ListChange{"NothingChanged", [](Node&) {}},
        ListChange{"ThePictureGoesAndTheLabelTakesItsPlace",
                   [](Node& canvas) { canvas.find("Picture")->setActive(false); }},
        ListChange{"TheLabelGoesAndAPanelTakesItsPlace", [](Node& canvas) { textOf(canvas, "Label").text.clear(); }},
        ListChange{"TheRimGoesFromALabel", [](Node& canvas) { textOf(canvas, "Rimmed").outlineWidth = 0; }},
        ListChange{"TheLabelShortensToOneLine", [](Node& canvas) { textOf(canvas, "Label").text = "кот"; }},
        ListChange{"ThePictureChangesItsPath",
                   [](Node& canvas) { canvas.find("Picture")->get<Image>()->picture = Picture{"UI/star"}; }},
        ListChange{"AllButOneGo",
                   [](Node& canvas) {
                       for (const char* name : {"Picture", "Label", "Panel"}) canvas.find(name)->setActive(false);
                   }},
        ListChange{"MoreItemsThanBefore",
                   [](Node& canvas) {
                       Node& more = rectChild(canvas, "More", {50, 50});
                       more.add<Text>().text = "ещё одна подпись";
                       rectChild(more, "Inside", {20, 20}).add<Image>();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a panel group faded out, the walk draws nothing and goes no further, unless a
// group inside may show again; the grids there still place their cells.
struct FadedCase {
    const char* name;
    float outerAlpha;
    float innerAlpha;  // negative: no inner group
    bool innerIgnoresParents;
    float drawnAlpha;  // of the box inside; 0: not drawn
};

void PrintTo(const FadedCase& c, std::ostream* out) { *out << c.name; }

class FadedPanel : public EngineFixture, public ::testing::WithParamInterface<FadedCase> {};

TEST_P(FadedPanel, DrawsOnlyWhatAGroupInsideBringsBackAndStillPlacesItsGrids)
{
    const FadedCase& c = GetParam();
    Node& canvas = addCanvas();
    Node& fade = addRectChild(canvas, "Fade", {600, 600});
    fade.add<PanelGroup>().alpha = c.outerAlpha;
    // Made apart and brought in whole: the walk must still find the grid inside.
    auto holder = std::make_unique<Node>("Holder");
    holder->enableRect();
    Node& inner = addRectChild(*holder, "Inner", {300, 300});
    if (c.innerAlpha >= 0) {
        auto& group = inner.add<PanelGroup>();
        group.alpha = c.innerAlpha;
        group.ignoreParentGroups = c.innerIgnoresParents;
    }
    Node& box = addRectChild(inner, "Box", {100, 100});
    box.add<Image>().color = {1, 0, 0, 1};
    auto cells = std::make_unique<Node>("Cells");
    cells->enableRect();
    cells->rect().sizeDelta = {400, 100};
    cells->add<GridLayout>().cellSize = {90, 90};
    Node& cell = addRectChild(*cells, "Cell", {1, 1});
    holder->addChild(std::move(cells));
    fade.addChild(std::move(holder));

    frame();
    int drawn = 0;
    for (const DrawItem& item : backend.lastFrame().items)
        if (item.color.r == 1 && item.color.g == 0) {
            ++drawn;
            EXPECT_FLOAT_EQ(item.color.a, c.drawnAlpha);
        }
    EXPECT_EQ(drawn, c.drawnAlpha > 0 ? 1 : 0);
    EXPECT_EQ(cell.rect().sizeDelta, (Vec2{90, 90}));
}

INSTANTIATE_TEST_SUITE_P(
    Groups, FadedPanel,
    ::testing::Values(FadedCase{"FadedOut", 0, -1, false, 0},
                      FadedCase{"FadedOutWithAGroupInside", 0, 1, false, 0},
                      FadedCase{"AGroupInsideThatIgnoresTheOnesAbove", 0, 0.5f, true, 0.5f},
                      FadedCase{"AGroupInsideThatMultipliesBackAboveTheThreshold", 0.0008f, 2, false, 0.0016f},
                      FadedCase{"AlmostFadedOut", 0.0005f, 1, false, 0},
                      FadedCase{"Shown", 0.5f, -1, false, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// A grid put on a node under a faded panel after the tree was built, and one whose node
// is moved under another, are placed as anywhere else.
using FadedPanelGrids = EngineFixture;

TEST_F(FadedPanelGrids, BroughtThereLaterAreStillPlaced)
{
    Node& canvas = addCanvas();
    Node* holders[2];
    for (Node*& holder : holders) {
        Node& fade = addRectChild(canvas, "Fade", {600, 600});
        fade.add<PanelGroup>().alpha = 0;
        holder = &addRectChild(fade, "Holder", {500, 500});
    }
    Node& late = addRectChild(*holders[0], "Late", {400, 100});
    Node& lateCell = addRectChild(late, "Cell", {1, 1});
    Node& moved = addRectChild(canvas, "Moved", {400, 100});
    Node& movedCell = addRectChild(moved, "Cell", {1, 1});
    moved.add<GridLayout>().cellSize = {70, 70};
    frame();
    late.add<GridLayout>().cellSize = {80, 80};
    moved.setParent(*holders[1]);
    frame();
    EXPECT_EQ(lateCell.rect().sizeDelta, (Vec2{80, 80}));
    EXPECT_EQ(movedCell.rect().sizeDelta, (Vec2{70, 70}));
    EXPECT_TRUE(backend.lastFrame().items.empty());
}

}  // namespace
}  // namespace chitayka
