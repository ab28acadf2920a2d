#include "shell/auto_grid_layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/field_binder.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

void AutoGridLayout::bindFields(FieldBinder& binder)
{
    GridLayout::bindFields(binder);
    binder.boolean("m_IsColumn", m_IsColumn);
    binder.integer("m_Column", m_Column);
    binder.integer("m_Row", m_Row);
}

void AutoGridLayout::calculateLayoutInputHorizontal()
{
    GridLayout::calculateLayoutInputHorizontal();

    // Every child counts, shown or not, so that cells keep their size when one is hidden.
    auto children = static_cast<float>(node().childCount());
    float columns, rows;
    if (m_IsColumn) {
        columns = static_cast<float>(std::max(m_Column, 1));
        rows = std::ceil(children / columns);
    } else {
        rows = static_cast<float>(std::max(m_Row, 1));
        columns = std::ceil(children / rows);
    }
    // An empty panel derives a count of 0 and has nothing to place: rather than divide
    // by zero it keeps the cell size it has; the first pass with children sets it.
    if (columns == 0 || rows == 0) return;

    Vec2 panel = node().rectSize();
    float width = (panel.x - (columns - 1) * spacing.x - static_cast<float>(padding.left + padding.right)) / columns;
    float height = (panel.y - (rows - 1) * spacing.y - static_cast<float>(padding.top + padding.bottom)) / rows;
    cellSize = {width, height};
}

}  // namespace chitayka
