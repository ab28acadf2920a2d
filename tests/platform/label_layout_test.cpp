#include "platform/ui/label_layout.hpp"

#include <gtest/gtest.h>

namespace chitayka {
namespace {

// A font whose every byte is half its pixel size wide and whose lines are 1.25 sizes apart.
class HalfWidthFont : public TextMeasure {
public:
    int lineWidth(std::string_view line, int pixelSize) override
    {
        ++measured;
        return static_cast<int>(line.size()) * pixelSize / 2;
    }
    int lineHeight(int pixelSize) override { return pixelSize; }
    int lineSkip(int pixelSize) override { return pixelSize * 5 / 4; }
    int measured = 0;
};

LabelRequest bestFit(std::string text, int boxWidth, int boxHeight, float scale = 1)
{
    LabelRequest request;
    request.text = std::move(text);
    request.bestFit = true;
    request.minSize = 10;
    request.maxSize = 100;
    request.boxWidth = boxWidth;
    request.boxHeight = boxHeight;
    request.scale = scale;
    return request;
}

TEST(LabelLayout, BestFitTakesTheLargestSizeWhoseLinesFitTheBox)
{
    HalfWidthFont font;
    // "abcd efgh": at 40 px one line is 9 bytes x 20 = 180 > 100, so it wraps into two of
    // 4 x 20 = 80 wide and 40 + 50 = 90 high; at 41 px the two lines are 92 high.
    LabelLines laid = layOutLabel(bestFit("abcd efgh", 100, 90), font);
    EXPECT_EQ(laid.pixelSize, 40);
    EXPECT_EQ(laid.lines, (std::vector<std::string>{"abcd", "efgh"}));
    EXPECT_EQ(laid.width, 80);
    EXPECT_EQ(laid.height, 90);
}

TEST(LabelLayout, SizesAreInWindowPixelsAndNothingFitsGivesTheSmallest)
{
    HalfWidthFont font;
    EXPECT_EQ(layOutLabel(bestFit("abcd efgh", 200, 180, 2), font).pixelSize, 80);
    EXPECT_EQ(layOutLabel(bestFit("abcdefghijklmnop", 10, 5), font).pixelSize, 10);

    LabelRequest fixed;
    fixed.text = "ab";
    fixed.fontSize = 24;
    fixed.scale = 0.5f;
    fixed.boxWidth = 100;
    LabelLines laid = layOutLabel(fixed, font);
    EXPECT_EQ(laid.pixelSize, 12);
    EXPECT_EQ(laid.width, 12);
}

TEST(LabelLayout, ALabelThatStaysTheSameIsMeasuredOnceUntilNoFrameDrawsIt)
{
    HalfWidthFont font;
    LabelLayouts layouts(font);
    layouts.get(bestFit("abcd efgh", 100, 90), 0);
    int afterFirst = font.measured;
    EXPECT_EQ(layouts.get(bestFit("abcd efgh", 100, 90), 1).pixelSize, 40);
    EXPECT_EQ(font.measured, afterFirst);
    layouts.dropUnusedSince(2);
    EXPECT_EQ(layouts.size(), 0u);
}

}  // namespace
}  // namespace chitayka
