/*
 * Checks how a label is laid out: where text breaks into lines, and which font size is the largest
 * that still fits. Both functions take the measuring as a callback, so the cases run on plain
 * arithmetic with no real font.
 */
#include "platform/ui/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chitayka {
namespace {

// Ten pixels a byte: widths are easy to reckon in the cases below.
int tenPerByte(std::string_view line) { return static_cast<int>(line.size()) * 10; }

struct WrapCase {
    const char* name;
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class WrapWords : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapWords, BreaksBetweenWordsWithinTheWidth)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(wrapWords(c.text, c.maxWidth, tenPerByte), c.lines);
}

// The width is an inclusive limit: "aa bb" is 5 bytes, 50 pixels, and still fits in 50. A Cyrillic
// letter takes two bytes in UTF-8, so "кот" measures 60 and "кот дом" 130, which 70 pixels split
// in two.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapWords,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", "aa bb", 50, {"aa bb"}},
        WrapCase{"BreaksWhenTheNextWordWouldOverflow", "aa bb cc", 50, {"aa bb", "cc"}},
        WrapCase{"LongWordStandsAloneUncut", "a verylongword b", 50, {"a", "verylongword", "b"}},
        WrapCase{"LineBreakAlwaysBreaks", "aa\nbb", 1000, {"aa", "bb"}},
        WrapCase{"EmptyLineIsKept", "aa\n\nbb", 1000, {"aa", "", "bb"}},
        WrapCase{"WindowsLineBreak", "aa\r\nbb", 1000, {"aa", "bb"}},
        WrapCase{"RunsOfSpacesCollapse", "  aa   bb  ", 1000, {"aa bb"}},
        WrapCase{"CyrillicWordsStayWhole", "кот дом", 70, {"кот", "дом"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(LargestFittingSize, FindsTheLargestSizeThatFitsInFewTries)
{
    int tries = 0;
    int size = largestFittingSize(10, 200, [&tries](int candidate) {
        ++tries;
        // Halving needs an answer that flips once: sizes up to 37 fit and larger ones do not.
        return candidate <= 37;
    });
    EXPECT_EQ(size, 37);
    EXPECT_LE(tries, 8);  // a halving search over 191 sizes; trying each would lay the text out 28 times
}

TEST(LargestFittingSize, EndsOfTheRange)
{
    EXPECT_EQ(largestFittingSize(10, 200, [](int) { return true; }), 200);
    EXPECT_EQ(largestFittingSize(10, 200, [](int) { return false; }), 10);  // too long even at the smallest: smallest
    EXPECT_EQ(largestFittingSize(24, 24, [](int) { return true; }), 24);
}

}  // namespace
}  // namespace chitayka
