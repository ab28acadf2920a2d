#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/json_helper.hpp"

namespace chitayka {
// Outside the unnamed namespace: clang warns of the macro's unused to_json there.
namespace json_helper_test {

struct Card {
    std::string imageName;
    std::string imageWord;
    std::vector<std::string> extra;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Card, imageName, imageWord, extra)

}  // namespace json_helper_test

namespace {

using json_helper_test::Card;

TEST(JsonHelper, ReadsTheWrappedArrayInOrder)
{
    auto cards = JsonHelper::getJsonArray<Card>(R"({"array": [
        {"imageName": "кот", "imageWord": "КОТ", "extra": ["к", "о"]},
        {"imageWord": "ДОМ", "colour": "red"},
        {}
    ]})");
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].imageName, "кот");
    EXPECT_EQ(cards[0].imageWord, "КОТ");
    EXPECT_EQ(cards[0].extra, (std::vector<std::string>{"к", "о"}));
    // Missing members stay empty; members no field names are ignored.
    EXPECT_EQ(cards[1].imageName, "");
    EXPECT_EQ(cards[1].imageWord, "ДОМ");
    EXPECT_TRUE(cards[2].extra.empty());
}

TEST(JsonHelper, TextThatIsNoWrappedArrayGivesNoRecords)
{
    for (const char* text :
         {R"({"array": []})", R"({"list": [{}]})", "[1, 2]", "not json", R"({"array": [{"imageName": 5}]})"})
        EXPECT_TRUE(JsonHelper::getJsonArray<Card>(text).empty()) << text;
}

}  // namespace
}  // namespace chitayka
