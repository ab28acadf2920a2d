/*
 * Checks the UTF-8 helpers that count, cut, split and change case by letters instead of bytes. The
 * inputs mix Cyrillic, ASCII and wider characters with empty, out-of-range and malformed text, so
 * a helper that fell back on byte offsets would fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/utf8.hpp"

namespace chitayka {
namespace {

TEST(Utf8, CountsAndCutsByLetters)
{
    struct Case {
        std::string text;
        size_t length;
        size_t start, count;
        std::string cut;
    };
    // Start and count are in letters. A count past the end is cut short: from letter 4 of "щётка",
    // 10 letters give just "а". A start at the end (5) or beyond it (9 in "кот") gives an empty
    // string.
    const Case cases[] = {
        {"ёлка", 4, 0, 2, "ёл"},
        {"щётка", 5, 1, 2, "ёт"},
        {"щётка", 5, 3, utf8::npos, "ка"},
        {"щётка", 5, 4, 10, "а"},
        {"щётка", 5, 5, 1, ""},
        {"кот", 3, 9, 1, ""},
        {"", 0, 0, 3, ""},
        {"a€ё", 3, 1, 1, "€"},  // three bytes, then two
        {"Ёж!", 3, 0, 2, "Ёж"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::length(c.text), c.length);
        EXPECT_EQ(utf8::substring(c.text, c.start, c.count), c.cut);
    }
}

TEST(Utf8, SplitsIntoLetters)
{
    EXPECT_EQ(utf8::letters("ёжик"), (std::vector<std::string>{"ё", "ж", "и", "к"}));
    EXPECT_EQ(utf8::letters(""), std::vector<std::string>{});
    EXPECT_EQ(utf8::letterAt("щётка", 1), "ё");
    // Index 5 is one past the last of five letters.
    EXPECT_EQ(utf8::letterAt("щётка", 5), "");
}

TEST(Utf8, ABrokenByteIsALetterOfItsOwn)
{
    std::string broken = "д\xD0";  // a lead byte with nothing after it
    EXPECT_EQ(utf8::length(broken), 2u);
    EXPECT_EQ(utf8::letters(broken).back(), "\xD0");
    EXPECT_EQ(utf8::toUpper(broken), "Д\xD0");
}

TEST(Utf8, ChangesTheCaseOfRussianAndAsciiLettersOnly)
{
    const std::string lower = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    const std::string upper = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    EXPECT_EQ(utf8::toUpper(lower), upper);
    EXPECT_EQ(utf8::toLower(upper), lower);
    EXPECT_EQ(utf8::toUpper("щётка"), "ЩЁТКА");
    EXPECT_EQ(utf8::toLower("ЁЛКА"), "ёлка");
    EXPECT_EQ(utf8::toUpper("Taxi 7!"), "TAXI 7!");
    EXPECT_EQ(utf8::toLower("Taxi 7!"), "taxi 7!");
    // Letters outside both alphabets pass through unchanged.
    EXPECT_EQ(utf8::toUpper("ß€é"), "ß€é");
}

}  // namespace
}  // namespace chitayka
