#include "parents/card_grid.hpp"

namespace chitayka {

void CardGrid::arrange(Node& cards, Vec2 canvasSize)
{
    Shape shape = canvasSize.y > canvasSize.x ? Shape::Upright : Shape::Wide;
    if (shape == shape_) return;
    shape_ = shape;
    const size_t count = cards.childCount();
    const size_t columns = shape == Shape::Upright ? 1 : 2;
    const size_t rows = (count + columns - 1) / columns;
    for (size_t i = 0; i < count; ++i) {
        float column = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
        float width = 1.0f / static_cast<float>(columns), height = 1.0f / static_cast<float>(rows);
        // Anchors only: each card keeps its own margins (its size and position relative to them).
        RectTransform& rect = cards.child(i)->rect();
        rect.anchorMin = {column * width, 1 - (row + 1) * height};
        rect.anchorMax = {(column + 1) * width, 1 - row * height};
    }
}

}  // namespace chitayka
