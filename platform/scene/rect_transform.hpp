#pragma once

#include "platform/math.hpp"

namespace chitayka {

// The rectangle of a UI node, relative to its parent's rectangle. Anchored
// position and size are stored; the two offsets are derived from them.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // Anchored to an edge of a canvas that spans the window, it stands that edge's safe-area
    // inset further in, so that a corner button stays clear of a notch or rounded corner.
    bool keepsInSafeArea = false;

    // Lower-left corner relative to the lower-left anchor.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    // Upper-right corner relative to the upper-right anchor.
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }

    void setOffsetMin(Vec2 value)
    {
        Vec2 shift = value - offsetMin();
        sizeDelta = sizeDelta - shift;
        anchoredPosition = anchoredPosition + shift * (Vec2{1, 1} - pivot);
    }
    void setOffsetMax(Vec2 value)
    {
        Vec2 shift = value - offsetMax();
        sizeDelta = sizeDelta + shift;
        anchoredPosition = anchoredPosition + shift * pivot;
    }
};

}  // namespace chitayka
