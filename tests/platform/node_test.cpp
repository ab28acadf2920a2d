/*
 * Checks the node tree and the layout of rectangles on it. The plain tests build small trees by
 * hand and look at handles, lookup, order, destruction and activity. The RectLayout tests hang
 * nodes under a canvas of the engine fixture and compare positions worked out from anchors,
 * pivots, parents and grid cells. Anchored positions are read straight after the fields are set,
 * while a grid moves its cells in engine->resolveLayout(), which each grid test calls before it
 * looks.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

using testing::EngineFixture;

TEST(NodeHandles, KnowWhenTheirNodeIsGone)
{
    auto parent = std::make_unique<Node>("parent");
    Node& child = parent->createChild("child");
    NodeRef childRef = child.ref();
    // Both handles point below the parent, one at the child and one at a component the child owns,
    // so neither keeps its target alive.
    Ref<Image> image(&child.add<Image>());
    ASSERT_TRUE(childRef);
    ASSERT_TRUE(image);

    // Destroying the root takes the child and its image with it; the handles must then test false
    // instead of dangling.
    parent.reset();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_FALSE(image);
}

TEST(NodeTree, FindsByPathAndIndexAndReordersChildren)
{
    Node root("Canvas");
    Node& panel = root.createChild("Panel");
    panel.createChild("A");
    Node& b = panel.createChild("B");
    b.createChild("Text");

    EXPECT_EQ(root.find("Panel/B/Text"), b.child(0));
    // "#n" picks a child by its zero-based index: #1 under Panel is B, after A, and #0 under B is
    // Text.
    EXPECT_EQ(root.find("Panel/#1/#0"), b.child(0));
    EXPECT_EQ(root.find("Panel/C"), nullptr);
    EXPECT_EQ(root.find("Panel/#7"), nullptr);

    // The order A, B becomes B, A; the index 5 below is then cut to 1, which puts B last again.
    b.setAsFirstSibling();
    EXPECT_EQ(panel.child(0)->name(), "B");
    EXPECT_EQ(b.siblingIndex(), 0);
    b.setSiblingIndex(5);  // clamped to the last place
    EXPECT_EQ(panel.child(1)->name(), "B");
    EXPECT_EQ(b.path(), "Canvas/Panel/B");
}

TEST(NodeTree, DetachHandsOverAtOnceWhileDestroyWaitsForTheFrameEnd)
{
    // Declared before the engine that is given them, so the backend and the store are destroyed
    // after it.
    HeadlessBackend backend(CHITAYKA_DATA_DIR);
    MemorySettingsStore store;
    Engine engine(backend, store, 1);
    Node& root = engine.addRoot(std::make_unique<Node>("Root"));
    Node& doomed = root.createChild("Doomed");
    Node& moved = root.createChild("Moved");
    NodeRef doomedRef = doomed.ref();

    // The returned pointer now owns the node, so dropping it would destroy the node on the spot.
    std::unique_ptr<Node> taken = moved.detach();
    EXPECT_EQ(root.childCount(), 1u);
    EXPECT_EQ(taken->parent(), nullptr);

    // The node stays alive until runFrame ends, so code still running in this frame can go on
    // using its reference.
    doomed.destroy();
    EXPECT_TRUE(doomedRef) << "destroy is deferred to the end of the frame";
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(root.childCount(), 0u);
}

TEST(NodeTree, ActiveInHierarchyFollowsTheParents)
{
    Node root("root");
    Node& a = root.createChild("a");
    Node& b = a.createChild("b");
    a.setActive(false);
    // A node's own flag is untouched by its parent's; only the answer for the whole hierarchy
    // changes.
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
}

class RectLayout : public EngineFixture {};

TEST_F(RectLayout, AnchorsStretchAndOffsetsFollowTheParent)
{
    Node& canvas = addCanvas();
    Node& panel = addRectChild(canvas, "Panel", {400, 200});
    Node& fill = panel.createChild("Fill");
    fill.enableRect();
    fill.rect().anchorMin = {0, 0};
    fill.rect().anchorMax = {1, 1};
    fill.rect().sizeDelta = {};
    fill.rect().setOffsetMin({5, 5});
    fill.rect().setOffsetMax({-5, -5});

    // Anchors at opposite corners make the child as large as the panel, and the offsets take 5 off
    // each side: 400 - 10 = 390 and 200 - 10 = 190. Equal insets leave the centre where it was.
    EXPECT_EQ(fill.rectSize(), (Vec2{390, 190}));
    EXPECT_EQ(fill.rect().offsetMin(), (Vec2{5, 5}));
    EXPECT_EQ(fill.rect().offsetMax(), (Vec2{-5, -5}));
    EXPECT_EQ(fill.localPosition(), (Vec3{0, 0, 0}));

    Node& corner = panel.createChild("Corner");
    corner.enableRect();
    corner.rect().anchorMin = corner.rect().anchorMax = {1, 1};  // upper-right of the panel
    corner.rect().pivot = {1, 1};
    corner.rect().sizeDelta = {50, 50};
    // Local positions count from the panel's centre, so the upper-right corner of a 400 by 200
    // panel is (200, 100). The pivot (1, 1) puts the node's own origin exactly there.
    EXPECT_EQ(corner.localPosition(), (Vec3{200, 100, 0}));
    // Absolute units are 100 reference pixels around the canvas centre.
    EXPECT_NEAR(corner.absolutePosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(corner.absolutePosition().y, 1.0f, 1e-5f);

    // Moving to the centre leaves the anchor at the corner, 200 to the right, hence an anchored x
    // of -200.
    corner.setAbsolutePosition({0, 0, 0});
    EXPECT_NEAR(corner.localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(corner.rect().anchoredPosition.x, -200.0f, 1e-4f);
}

TEST_F(RectLayout, ReparentingKeepsTheAbsolutePositionOnlyWhenAsked)
{
    Node& canvas = addCanvas();
    Node& left = addRectChild(canvas, "Left", {100, 100}, {-300, 0});
    Node& right = addRectChild(canvas, "Right", {100, 100}, {300, 0});
    Node& tile = addRectChild(left, "Tile", {50, 50}, {10, 0});

    // The tile stands at -300 + 10 = -290 units, or -2.9 absolute. Keeping that under the right
    // node, which is at 300, makes its local x -290 - 300 = -590.
    tile.setParent(right, true);
    EXPECT_NEAR(tile.absolutePosition().x, -2.9f, 1e-4f);
    // Without keeping, the local -590 is carried over as it is and the tile jumps on the screen.
    tile.setParent(left, false);
    EXPECT_NEAR(tile.localPosition().x, -590.0f, 1e-3f);
}

// What varies between the grid cases; panel size, cell size, spacing and padding are fixed in the
// test.
struct GridCase {
    const char* name;
    Corner corner;
    Alignment alignment;
    int childCount;
    Vec2 firstCellCentre;  // in the panel's space
    Vec2 lastCellCentre;
};

class GridLayoutCases : public RectLayout, public ::testing::WithParamInterface<GridCase> {};

// Upper left: the first centre is -230 + 10 + 50 = -170 across and 150 - 10 - 50 = 90 up; the
// fifth cell, second in the second row, adds 120 across and takes 110 down, giving (-50, -20).
// Centred: half the spare room, 50 and 35, shifts that first cell to (-120, 55).
TEST_P(GridLayoutCases, PlacesCellsRowByRow)
{
    const GridCase& c = GetParam();
    Node& canvas = addCanvas();
    Node& panel = addRectChild(canvas, "Grid", {460, 300});
    auto& grid = panel.add<GridLayout>();
    grid.cellSize = {100, 100};
    grid.spacing = {20, 10};
    grid.padding = {10, 10, 10, 10};
    grid.startCorner = c.corner;
    grid.childAlignment = c.alignment;
    for (int i = 0; i < c.childCount; ++i) addRectChild(panel, "Cell" + std::to_string(i), {1, 1});
    // Added after the cells, so child(childCount - 1) is still the last visible one.
    Node& hidden = addRectChild(panel, "Hidden", {1, 1});
    hidden.setActive(false);

    engine->resolveLayout();
    Node* first = panel.child(0);
    Node* last = panel.child(static_cast<size_t>(c.childCount - 1));
    // The cells were made 1 by 1, so this size can only come from the grid.
    EXPECT_EQ(first->rectSize(), (Vec2{100, 100}));
    EXPECT_EQ(first->localPosition().xy(), c.firstCellCentre) << c.name;
    EXPECT_EQ(last->localPosition().xy(), c.lastCellCentre) << c.name;
}

// 460 wide with 10 padding fits 3 columns of 100 with 20 between (340 used of 440).
INSTANTIATE_TEST_SUITE_P(
    Grid, GridLayoutCases,
    ::testing::Values(
        GridCase{"upper left", Corner::UpperLeft, Alignment::UpperLeft, 5, {-170, 90}, {-50, -20}},
        GridCase{"centred", Corner::UpperLeft, Alignment::MiddleCenter, 5, {-120, 55}, {0, -55}},
        GridCase{"from the lower right", Corner::LowerRight, Alignment::UpperLeft, 4, {70, -20}, {70, 90}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may hold letters, digits and underscores only, so "upper left" becomes
        // "upper_left".
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// A game may shrink an auto grid's cells to nothing while it runs; the grid must
// still place its cells instead of dividing by a step of zero.
TEST_F(RectLayout, GridOfCellsShrunkToNothingStandsInOneColumn)
{
    Node& canvas = addCanvas();
    Node& panel = addRectChild(canvas, "Grid", {400, 400});
    auto& grid = panel.add<GridLayout>();
    grid.cellSize = {0, 0};
    grid.spacing = {0, 0};
    for (int i = 0; i < 3; ++i) addRectChild(panel, "Cell" + std::to_string(i), {1, 1});

    engine->resolveLayout();
    // A division by zero that ended in NaN would fail here too, since NaN is not equal to itself.
    EXPECT_EQ(panel.child(0)->localPosition().x, panel.child(2)->localPosition().x);
}

TEST_F(RectLayout, GridSwitchedOffLeavesItsCellsAlone)
{
    Node& canvas = addCanvas();
    Node& panel = addRectChild(canvas, "Grid", {400, 400});
    auto& grid = panel.add<GridLayout>();
    Node& cell = addRectChild(panel, "Cell", {30, 30}, {77, 77});
    grid.setEnabled(false);
    engine->resolveLayout();
    EXPECT_EQ(cell.rect().anchoredPosition, (Vec2{77, 77}));
    grid.setEnabled(true);
    engine->resolveLayout();
    // cellSize is not set in this test, so 100 by 100 is the grid's default.
    EXPECT_EQ(cell.rect().sizeDelta, (Vec2{100, 100}));
}

}  // namespace
}  // namespace chitayka
