// A label fitted to its box is not fitted while it cannot reach into the canvas (a wagon
// waiting beyond the edge): it comes without lines, and has them once it can be seen.
#include <gtest/gtest.h>

#include <ostream>

#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

using testing::EngineFixture;

struct Where {
    const char* name;
    Vec2 position;  // of a 160 × 60 box, from the canvas's centre (the canvas is 1280 × 800)
    bool bestFit;
    bool laidOut;
};

void PrintTo(const Where& where, std::ostream* out) { *out << where.name; }

class LabelOutOfSight : public EngineFixture, public ::testing::WithParamInterface<Where> {};

TEST_P(LabelOutOfSight, IsFittedOnlyWhereItCouldShow)
{
    const Where& where = GetParam();
    Node& label = addRectChild(addCanvas(), "Label", {160, 60});
    label.rect().anchoredPosition = where.position;
    Text& text = label.add<Text>();
    text.text = "Слоги";
    text.fontSize = 34;
    text.bestFit = where.bestFit;
    text.minSize = 22;
    text.maxSize = 34;
    frame();

    const DrawItem& item = backend.lastFrame().items.at(0);
    EXPECT_EQ(!item.lines.empty(), where.laidOut);
    EXPECT_EQ(item.pixelSize > 0, where.laidOut);
    // Moved into the middle, it is laid out as any label there.
    label.rect().anchoredPosition = {0, 0};
    frame();
    EXPECT_EQ(backend.lastFrame().items.at(0).lines, std::vector<std::string>{"Слоги"});
}

INSTANTIATE_TEST_SUITE_P(
    Places, LabelOutOfSight,
    ::testing::Values(Where{"InTheMiddle", {0, 0}, true, true},
                      Where{"HalfOverTheRightEdge", {640, 0}, true, true},
                      // Its box is out of sight, but five letters at the smallest size, one a
                      // line, would still reach in.
                      Where{"JustBeyondTheRightEdge", {760, 0}, true, true},
                      Where{"FarBeyondTheRightEdge", {1400, 0}, true, false},
                      Where{"FarAboveTheTop", {0, 900}, true, false},
                      Where{"FarBeyondTheLeftEdge", {-1400, 0}, true, false},
                      Where{"AFixedSizeFarBeyond", {1400, 0}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chitayka
