#include <algorithm>
#include <cmath>

#include "platform/scene/node.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

namespace {

int horizontalIndex(Alignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int verticalIndex(Alignment a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

// How many cells of `step` fit in `width`. A step that a running game shrank to
// nothing (a tiny auto grid) would divide by zero: such a grid becomes one column.
int columnsThatFit(float width, float step, int count)
{
    if (!(step >= 1e-3f)) return 1;
    float fit = std::floor((width + 0.001f) / step);
    if (!(fit >= 1)) return 1;
    return fit >= static_cast<float>(count) ? count : static_cast<int>(fit);
}

}  // namespace

void GridLayout::layOut()
{
    Node& panel = node();
    // Every frame lays out every grid: the cells are counted, not gathered, to allocate nothing.
    auto isCell = [](const std::unique_ptr<Node>& c) { return c->activeSelf() && c->hasRect(); };
    int count = static_cast<int>(std::count_if(panel.children().begin(), panel.children().end(), isCell));
    if (count == 0) return;

    Vec2 size = panel.rectSize();
    float innerWidth = size.x - static_cast<float>(padding.left + padding.right);
    float innerHeight = size.y - static_cast<float>(padding.top + padding.bottom);
    int columns = constraintColumns > 0 ? constraintColumns : columnsThatFit(innerWidth + spacing.x, cellSize.x + spacing.x, count);
    columns = std::min(columns, count);
    int rows = (count + columns - 1) / columns;

    Vec2 used{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
              static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    float startX = static_cast<float>(padding.left) + (innerWidth - used.x) * 0.5f * static_cast<float>(horizontalIndex(childAlignment));
    float startY = static_cast<float>(padding.top) + (innerHeight - used.y) * 0.5f * static_cast<float>(verticalIndex(childAlignment));
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    int index = 0;
    for (auto& cell : panel.children()) {
        if (!isCell(cell)) continue;
        int i = index++;
        int column = i % columns, row = i / columns;
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        RectTransform& r = cell->rect();
        // Cells hang from the panel's upper-left corner, as a grid is read.
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = cellSize;
        float left = startX + static_cast<float>(column) * (cellSize.x + spacing.x);
        float top = startY + static_cast<float>(row) * (cellSize.y + spacing.y);
        r.anchoredPosition = {left + cellSize.x * r.pivot.x, -(top + cellSize.y * (1 - r.pivot.y))};
    }
}

}  // namespace chitayka
