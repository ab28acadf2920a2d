/*
 * Checks how the grid works out its cell size from the panel, the spacing, the margins and the
 * number of children, first by calling the calculation directly, then through the engine's layout
 * pass and a loaded layout. The fixture's panel and margins are the ones the case table is
 * reckoned for, so they must change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/layout/layout_loader.hpp"
#include "shell/auto_grid_layout.hpp"
#include "shell/register_shell.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

using testing::EngineFixture;

struct GridCase {
    const char* what;
    bool isColumn;
    int column, row;
    int children, hiddenChildren;
    // The fixed count is at least 1, and the other is the children divided by it, rounded up. Ten
    // children in 4 columns make 3 rows: width (1000 - 20 - 3 * 20) / 4 = 230, height (600 - 20 -
    // 2 * 10) / 3 = 186.67. A single child still leaves 4 columns, so its width stays 230.
    Vec2 expectedCell;
};

// A panel of 1000 x 600 with spacing (20, 10) and every margin 10.
const GridCase kCases[] = {
    {"the example: 10 children in 4 columns make 3 rows", true, 4, 1, 10, 0, {230, 560.0f / 3}},
    {"12 children still make 3 rows", true, 4, 1, 12, 0, {230, 560.0f / 3}},
    {"13 children make 4 rows, lower cells", true, 4, 1, 13, 0, {230, 137.5f}},
    {"hidden children count too", true, 4, 1, 10, 3, {230, 560.0f / 3}},
    {"2 fixed rows and 5 children make 3 columns", false, 1, 2, 5, 0, {940.0f / 3, 285}},
    {"m_Column 0 counts as 1", true, 0, 1, 3, 0, {980, 560.0f / 3}},
    {"m_Row below 1 counts as 1", false, 1, -3, 5, 0, {180, 580}},
    {"one child fills the panel", true, 4, 1, 1, 0, {230, 580}},
};

class AutoGridLayoutTest : public EngineFixture {
protected:
    Node& canvas = addCanvas();
    Node& panel = addRectChild(canvas, "Panel", {1000, 600});
    AutoGridLayout& grid = panel.add<AutoGridLayout>();

    AutoGridLayoutTest()
    {
        grid.spacing = {20, 10};
        grid.padding = {10, 10, 10, 10};
        // A size that no case expects, so a cell left uncalculated is noticed.
        grid.cellSize = {77, 55};
    }
    void addChildren(int count, int hidden)
    {
        // The first ones are hidden: with 3 of 10, children 0 to 2 are inactive.
        for (int i = 0; i < count; ++i)
            addRectChild(panel, "Cell" + std::to_string(i), {50, 50}).setActive(i >= hidden);
    }
};

TEST_F(AutoGridLayoutTest, CellsFollowFromTheFixedCountAndTheChildren)
{
    for (const GridCase& c : kCases) {
        SCOPED_TRACE(c.what);
        while (panel.childCount() > 0) panel.child(0)->detach();
        grid.m_IsColumn = c.isColumn;
        grid.m_Column = c.column;
        grid.m_Row = c.row;
        addChildren(c.children, c.hiddenChildren);
        grid.calculateLayoutInputHorizontal();
        EXPECT_FLOAT_EQ(grid.cellSize.x, c.expectedCell.x);
        EXPECT_FLOAT_EQ(grid.cellSize.y, c.expectedCell.y);
    }
}

TEST_F(AutoGridLayoutTest, AnEmptyPanelKeepsItsCellSize)
{
    grid.m_IsColumn = true;
    grid.m_Column = 4;
    // No children would make 0 rows, which leaves nothing to divide the height by.
    frame();
    EXPECT_EQ(grid.cellSize, (Vec2{77, 55}));
}

// Placed by the engine's layout pass: the last cell ends exactly at the far margins.
TEST_F(AutoGridLayoutTest, TheGridWithItsSpacingAndMarginsFillsThePanel)
{
    grid.m_IsColumn = false;
    grid.m_Row = 2;
    addChildren(5, 0);  // 3 columns of 313.33 reference pixels, a width that is no whole number
    frame();
    Node& first = *panel.child(0);
    Node& lastOfFirstRow = *panel.child(2);
    Node& last = *panel.child(4);
    // Positions are cell centres from the panel's top left corner, with y negative downwards, so
    // half a cell leads to the edge. The last centre lies at -447.5, and 142.5 further down is
    // -590.
    EXPECT_NEAR(first.rect().anchoredPosition.x - grid.cellSize.x / 2, 10, 1e-3);
    EXPECT_NEAR(lastOfFirstRow.rect().anchoredPosition.x + grid.cellSize.x / 2, 1000 - 10, 1e-3);
    EXPECT_NEAR(last.rect().anchoredPosition.y - grid.cellSize.y / 2, -(600 - 10), 1e-3);
}

TEST_F(AutoGridLayoutTest, IsSetUpFromALayout)
{
    // The loader has to know the class before it meets its name in the layout.
    registerShellClasses(engine->screens().loader().registry());
    LoadedLayout layout = engine->screens().loader().load("layouts/Grid.json", R"({"roots": [{
        "name": "Board", "rect": {"size": [800, 400]},
        "components": [{"type": "AutoGridLayout", "m_IsColumn": true, "m_Column": 3, "m_Row": 7,
                        "spacing": [10, 10], "paddingLeft": 5}]}]})");
    ASSERT_TRUE(layout.ok()) << layout.errorText();
    auto* loaded = layout.roots[0]->get<AutoGridLayout>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->m_IsColumn);
    EXPECT_EQ(loaded->m_Column, 3);
    EXPECT_EQ(loaded->m_Row, 7);
    EXPECT_EQ(loaded->padding.left, 5);
}

}  // namespace
}  // namespace chitayka
