// A display list that says which stretches of it were drawn again since the list before
// makes the screen exactly as dirty as comparing every item would, frame after frame:
// items that move, that lag a fraction of a pixel behind (also while they stand still
// outside the stretches), that come to rest, a screenshot's exact frame among them.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

#include "platform/kit/item_geometry.hpp"
#include "platform/kit/shown_frame.hpp"

namespace chitayka {
namespace {

const PixelRect kScreen{0, 0, 1280, 800};
const Viewport kViewport{};

PixelRect boundsOf(const DrawItem& item) { return boxBoundsOf(item, kViewport); }

DisplayList panels(std::mt19937& random, std::size_t count)
{
    std::uniform_real_distribution<float> x(40, 1240), y(40, 760);
    DisplayList list;
    for (std::size_t i = 0; i < count; ++i) {
        DrawItem item;
        item.center = {x(random), y(random)};
        item.size = {30, 56};
        item.color = {1, 0.7f, 0.01f * static_cast<float>(i), 1};
        list.items.push_back(item);
    }
    return list;
}

TEST(RedrawnStretches, MakeTheScreenAsDirtyAsComparingEveryItem)
{
    struct Case {
        const char* what;
        std::vector<ItemStretch> stretches;
        float step;  // how far the items of the stretches move a frame, at most
    };
    const Case cases[] = {
        {"a turning sun's rays", {{9, 12}}, 3},
        {"two subtrees, steps below half a pixel", {{2, 3}, {20, 4}}, 0.4f},
        {"the first and the last item", {{0, 1}, {29, 1}}, 1},
        {"nothing moved", {}, 0},
    };
    for (const Case& c : cases) {
        std::mt19937 random(3);
        std::uniform_real_distribution<float> step(-c.step, c.step);
        DisplayList list = panels(random, 30);
        ShownFrame told, compared;
        auto region = [&](ShownFrame& shown, const DisplayList& next, float tolerance) {
            return shown.update(next, kViewport, kScreen, boundsOf, tolerance);
        };
        list.number = 1;
        region(told, list, ShownFrame::kUnseenPixels);
        region(compared, list, ShownFrame::kUnseenPixels);
        for (int frame = 2; frame <= 40; ++frame) {
            list.number = static_cast<std::uint64_t>(frame);
            list.redrawnSince = list.number - 1;
            // Every third frame, the latter half of each stretch stands still, lagging as it was left.
            list.redrawn = c.stretches;
            if (frame % 3 == 0)
                for (ItemStretch& s : list.redrawn) s.count -= s.count / 2;
            for (const ItemStretch& s : list.redrawn)
                for (std::size_t i = s.first; i < s.first + s.count; ++i) {
                    list.items[i].center.x += step(random);
                    list.items[i].angle += step(random);
                }
            // Now and then a screenshot's exact frame, or the screen coming to rest.
            float tolerance = frame % 13 == 0 ? 0 : ShownFrame::kUnseenPixels;
            DisplayList unsaid = list;
            unsaid.redrawnSince = 0;
            EXPECT_EQ(region(told, list, tolerance), region(compared, unsaid, tolerance)) << c.what << ", frame " << frame;
            if (frame % 7 == 0) {
                EXPECT_EQ(told.settle(boundsOf), compared.settle(boundsOf)) << c.what << ", frame " << frame;
            }
            ASSERT_EQ(told.list().items, compared.list().items) << c.what << ", frame " << frame;
        }
    }
}

}  // namespace
}  // namespace chitayka
