/*
 * Checks the two ways of turning the text of a wrapped list, {"array": [...]}, into Card records.
 * getJsonArray gives back records alone, so unusable text looks the same as an empty list.
 * readList also takes a file name and a fit check, and returns the kept records together with the
 * lines that explain the losses, from which nothingUsable tells a damaged list from an empty one.
 */
#include <gtest/gtest.h>

#include <optional>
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
// The default variant fills a missing key from a default-built Card; a key that is present with
// the wrong type still throws. The macro must stand in Card's own namespace, where the JSON
// library looks up the conversions.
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
    // The last text is well wrapped, but its only record holds a number where a string belongs:
    // that too must give no records, not an exception.
    for (const char* text :
         {R"({"array": []})", R"({"list": [{}]})", "[1, 2]", "not json", R"({"array": [{"imageName": 5}]})"})
        EXPECT_TRUE(JsonHelper::getJsonArray<Card>(text).empty()) << text;
}

// A game's reading: the records that fit, in order, and a line for each one left out;
// past twenty lines the rest are counted, so a ruined file cannot flood the log.
TEST(JsonHelper, AGamesReadingLeavesOutWhatDoesNotFitWithALineForEach)
{
    std::string json = R"({"array": [{"imageWord": "кот"}, {"imageWord": 7}, {"extra": "к"}, [],)";
    for (int i = 0; i < 20; ++i) json += R"({"imageWord": ""}, )";
    json += R"({"imageWord": "дом", "extra": ["д"]}]})";
    auto noEmptyWord = [](const Card& card) {
        return card.imageWord.empty() ? std::optional<Misfit>(Misfit{"imageWord", "empty"}) : std::nullopt;
    };
    ListReading<Card> reading = JsonHelper::readList<Card>("cards.json", json, noEmptyWord);
    ASSERT_EQ(reading.records.size(), 2u);
    EXPECT_EQ(reading.records[0].imageWord, "кот");
    EXPECT_EQ(reading.records[1].extra, std::vector<std::string>{"д"});
    // 23 of the 25 records fail: records 2 to 4 by their type, 5 to 24 by the empty word. Twenty
    // get a line each, and one closing line counts the other 3.
    ASSERT_EQ(reading.problems.size(), JsonHelper::kMaxProblemLines + 1);
    EXPECT_EQ(reading.problems[0], "cards.json: record 2, \"imageWord\": type must be string, but is number; left out");
    EXPECT_EQ(reading.problems[1], "cards.json: record 3, \"extra\": type must be array, but is string; left out");
    EXPECT_EQ(reading.problems[2], "cards.json: record 4: not an object but array; left out");
    EXPECT_EQ(reading.problems[3], "cards.json: record 5, \"imageWord\": empty; left out");
    EXPECT_EQ(reading.problems.back(), "cards.json: 3 more records left out");
    EXPECT_FALSE(reading.nothingUsable());
}

TEST(JsonHelper, OnlyAListThatHoldsSomethingButNothingUsableIsDamaged)
{
    // Accepts every record, so whatever is refused below is refused by the reading itself.
    auto anything = [](const Card&) { return std::optional<Misfit>(); };
    EXPECT_FALSE(JsonHelper::readList<Card>("f.json", R"({"array": []})", anything).nothingUsable()) << "an empty list";
    for (const char* text : {"", "{\"array\": [", R"({"list": [{}]})", R"({"array": {}})", R"([{}])", R"({"array": [5]})"}) {
        ListReading<Card> reading = JsonHelper::readList<Card>("f.json", text, anything);
        EXPECT_TRUE(reading.nothingUsable()) << text;
        ASSERT_FALSE(reading.problems.empty()) << text;
        // rfind from position 0 can match only at the very start, so 0 means the line begins with
        // the file name.
        EXPECT_EQ(reading.problems[0].rfind("f.json: ", 0), 0u) << reading.problems[0];
    }
}

}  // namespace
}  // namespace chitayka
