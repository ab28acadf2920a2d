#pragma once
// The parents' four picture cards, in two rows of two on a screen wider than tall and
// in one column of four on one held upright, so that each picture keeps a shape it
// reads well in instead of being stretched into a tall strip.

#include "platform/scene/node.hpp"

namespace chitayka {

class CardGrid {
public:
    // Places the cards (the children of `cards`, in reading order) for a canvas of
    // `canvasSize`; only when the screen turned from wide to upright or back.
    void arrange(Node& cards, Vec2 canvasSize);

private:
    enum class Shape { Unknown, Wide, Upright };
    Shape shape_ = Shape::Unknown;
};

}  // namespace chitayka
