// The parents' figures as a pure function of the records and the time: each picture's
// rules as a table of records and what the parent must be shown for them.
#include "parents/play_summary.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace chitayka {
namespace {

// Feeds hand-made records to summarisePlay() and compares the summary with what a parent should
// see: minutes by day, shares by week, the consonant board and the hardest items. Time is an
// argument, so each record is dated back from the fixed kNow and no clock is read. request()
// supplies the same games, consonants and left-out screen throughout, and just the offset from UTC
// varies. The minutes and the hardest items run as tables of named cases; the rest are single
// tests.
constexpr WallMillis kMinute = 60 * 1000;
constexpr WallMillis kHour = 60 * kMinute;
constexpr WallMillis kDay = 24 * kHour;
// 2026-03-15, 12:00 UTC.
constexpr WallMillis kNow = 20527 * kDay + 12 * kHour;
// Midnight at the start of kNow's day in UTC; cases about the edge of a day count from here, not
// from noon.
constexpr WallMillis kTodayUtc = 20527 * kDay;

// A case's words as a test's name.
std::string caseName(std::string words)
{
    // GoogleTest wants letters, digits and underscores in a name, so "ten at most" becomes
    // "ten_at_most". The cast matters because isalnum is undefined for a negative char. Two cases
    // whose names differ in punctuation alone would collide.
    for (char& c : words) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return words;
}

// Taxi is left out of the games on purpose, so that tests can show where an unlisted game still
// counts. The consonants are given in capitals, though the summary names them in small letters.
SummaryRequest request(int offsetMinutes = 0)
{
    return {kNow, offsetMinutes, {"FindImage", "ExcessWord"}, {"Б", "В", "Щ"}, {"Parents"}};
}

AnswerRecord answer(const char* game, const char* item, bool right, WallMillis when)
{
    return {game, 0, item, right, 3, when};
}

// --- minutes a day ---

struct MinutesCase {
    const char* name;
    std::vector<ScreenVisitRecord> visits;
    int offsetMinutes;
    // A pair {12, 10} means ten minutes yesterday.
    std::vector<std::pair<int, double>> expected;  // day index (13 today) and its minutes; every other day 0
};

class MinutesByDay : public ::testing::TestWithParam<MinutesCase> {};

TEST_P(MinutesByDay, EachDayHasTheMinutesPlayedOnIt)
{
    const MinutesCase& c = GetParam();
    PlaySummary summary = summarisePlay({{}, {}, c.visits}, request(c.offsetMinutes));
    // An ASSERT, since the loop below indexes all 14 days.
    ASSERT_EQ(summary.days.size(), 14u);
    // Days start at zero, so minutes credited to a wrong day fail there as well as on the day that
    // lacks them.
    std::vector<double> expected(14, 0);
    for (auto [day, minutes] : c.expected) expected[static_cast<size_t>(day)] = minutes;
    for (size_t i = 0; i < 14; ++i) EXPECT_NEAR(summary.days[i].minutes, expected[i], 1e-9) << "day " << i;
}

// Visits hold a start and a length in seconds. The one over midnight starts at 23:50 and lasts
// 1200 s, so ten minutes fall on each side. With an offset of -300, 02:00 UTC is 21:00 the evening
// before, hence day 12. Taxi's 300 s count although request() does not list that game: 600 + 300 s
// make 15 minutes.
INSTANTIATE_TEST_SUITE_P(
    Parents, MinutesByDay,
    ::testing::Values(
        MinutesCase{"two visits today add up", {{"FindImage", kNow - kHour, 600}, {"Taxi", kNow - 2 * kHour, 300}}, 0, {{13, 15}}},
        MinutesCase{"a visit over midnight counts on both days", {{"FindImage", kTodayUtc - 10 * kMinute, 1200}}, 0, {{12, 10}, {13, 10}}},
        MinutesCase{"the oldest day shown is 13 days ago", {{"Letters", kNow - 13 * kDay, 60}, {"Letters", kNow - 14 * kDay, 600}}, 0, {{0, 1}}},
        MinutesCase{"the parents' own screen is no play", {{"Parents", kNow - kHour, 600}}, 0, {}},
        // 22:30 UTC yesterday is 01:30 today in Moscow.
        MinutesCase{"days begin at local midnight", {{"Menu", kTodayUtc - 90 * kMinute, 120}}, 180, {{13, 2}}},
        MinutesCase{"and west of Greenwich later", {{"Menu", kTodayUtc + 2 * kHour, 120}}, -300, {{12, 2}}}),
    [](const auto& info) { return caseName(info.param.name); });

// No records are needed: the 14 days are there even when nothing was played. The table above runs
// as Parents/MinutesByDay, so this plain test does not share its fixture.
TEST(MinutesByDay, NamesEachDayByItsDateTodayLast)
{
    PlaySummary summary = summarisePlay({}, request());
    EXPECT_EQ(summary.days.back().monthDay, 15u);
    EXPECT_EQ(summary.days.back().start, kTodayUtc);
    EXPECT_EQ(summary.days.front().monthDay, 2u);  // 2026-03-02
}

// --- right answers by week ---

TEST(WeeklyShares, AGamesLineHasTheShareOfRightAnswersOfEachWeekAndNoneWhereItWasNotPlayed)
{
    // Weeks are counted back from now, the newest at index 7. Six days ago is still index 7, seven
    // days exactly is already index 6, 55 days is index 0 (55 / 7 gives 7 whole weeks), and 57
    // days falls outside the eight.
    PlayRecords records;
    records.answers = {
        answer("ExcessWord", "кот", true, kNow - kHour),        // this week: 2 of 3
        answer("ExcessWord", "кот", true, kNow - 2 * kDay),
        answer("ExcessWord", "дом", false, kNow - 6 * kDay),
        answer("ExcessWord", "дом", false, kNow - 7 * kDay),    // the week before: 0 of 1
        answer("ExcessWord", "дом", true, kNow - 55 * kDay),    // the oldest week shown: 1 of 1
        answer("ExcessWord", "дом", true, kNow - 57 * kDay),    // before it: not counted
        answer("Taxi", "кот", false, kNow - kHour),             // a game not asked for
        answer("FindImage", "кот", true, kNow - 60 * kDay),     // only before the weeks shown
    };
    PlaySummary summary = summarisePlay(records, request());
    ASSERT_EQ(summary.games.size(), 1u) << "FindImage had no answer in those weeks, Taxi is not asked for";
    const GameTrend& trend = summary.games[0];
    EXPECT_EQ(trend.game, "ExcessWord");
    // Three answers this week, one the week before and one in the oldest week; the one 57 days old
    // is not in the total.
    EXPECT_EQ(trend.answers, 5);
    // An empty value means no answers that week, which differs from 0.0, a week with wrong answers
    // alone. Weeks 1 to 5 stay empty.
    std::vector<std::optional<double>> expected(8);
    expected[0] = 1.0;
    expected[6] = 0.0;
    expected[7] = 2.0 / 3;
    ASSERT_EQ(trend.shareRight.size(), 8u);
    for (size_t w = 0; w < 8; ++w) {
        // Has to be an ASSERT: the comparison below dereferences the actual share, which must not
        // be empty there.
        ASSERT_EQ(trend.shareRight[w].has_value(), expected[w].has_value()) << "week " << w;
        if (expected[w]) {
            EXPECT_NEAR(*trend.shareRight[w], *expected[w], 1e-9) << "week " << w;
        }
    }
}

TEST(WeeklyShares, GamesComeInTheOrderAskedFor)
{
    PlayRecords records;
    // ExcessWord is recorded first and asked for second, so following the records' order would
    // fail.
    records.answers = {answer("ExcessWord", "кот", true, kNow), answer("FindImage", "кот", true, kNow)};
    PlaySummary summary = summarisePlay(records, request());
    ASSERT_EQ(summary.games.size(), 2u);
    EXPECT_EQ(summary.games[0].game, "FindImage");
    EXPECT_EQ(summary.games[1].game, "ExcessWord");
}

// --- the consonant board ---

TEST(ConsonantBoard, EachConsonantCountsItsRunsAndTheAnswersOfItemsThatStartWithIt)
{
    // The board has no time limit: the run 300 days old and the answer 200 days old both count.
    // Case is ignored, and so is the list of games, since Taxi's "волк" gives В its one right
    // answer. Items starting with "а" add nothing.
    PlayRecords records;
    records.syllableRuns = {{"б", "consonantVowel", 10, kNow}, {"Б", "vowelConsonant", 3, kNow - 300 * kDay},
                            {"щ", "consonantVowel", 1, kNow}, {"а", "consonantVowel", 1, kNow}};
    records.answers = {answer("FindImage", "Бык", true, kNow), answer("FindImage", "банан", false, kNow),
                       answer("ExcessWord", "ба", true, kNow - 200 * kDay), answer("Taxi", "волк", true, kNow),
                       answer("Taxi", "арбуз", true, kNow)};
    PlaySummary summary = summarisePlay(records, request());
    // After the letter come runs, right answers and wrong ones. For Б that is two runs, "Бык" and
    // "ба" right, "банан" wrong: 2, 2, 1.
    std::vector<ConsonantStanding> expected = {{"б", 2, 2, 1}, {"в", 0, 1, 0}, {"щ", 1, 0, 0}};
    EXPECT_EQ(summary.consonants, expected);
}

// --- the hardest items ---

struct HardestCase {
    const char* name;
    std::vector<AnswerRecord> answers;
    // Item, times wrong, times right, in the order the parent sees them; the order is compared
    // too.
    std::vector<HardItem> expected;
};

class Hardest : public ::testing::TestWithParam<HardestCase> {};

TEST_P(Hardest, TheMostWrongComeFirst)
{
    PlayRecords records;
    records.answers = GetParam().answers;
    EXPECT_EQ(summarisePlay(records, request()).hardest, GetParam().expected);
}

std::vector<AnswerRecord> wrongOnes(int count, const std::string& item)
{
    std::vector<AnswerRecord> out;
    // The answers are a minute apart going back from now, so even twelve of them stay well inside
    // the four weeks.
    for (int i = 0; i < count; ++i) out.push_back({"FindImage", 0, item, false, 3, kNow - i * kMinute});
    return out;
}

std::vector<AnswerRecord> twelveItems()
{
    std::vector<AnswerRecord> out;
    // слово0 is missed 12 times and слово11 once. No two counts are equal, so the order never
    // rests on a tie.
    for (int i = 0; i < 12; ++i)
        for (const AnswerRecord& a : wrongOnes(12 - i, "слово" + std::to_string(i))) out.push_back(a);
    return out;
}

std::vector<HardItem> theFirstTen()
{
    std::vector<HardItem> out;
    // Counts run from 12 down to 3; слово10 with two misses and слово11 with one are cut off.
    for (int i = 0; i < 10; ++i) out.push_back({"слово" + std::to_string(i), 12 - i, 0});
    return out;
}

// In the first case "дом" leads with two misses and three items tie at one. "кот" comes last of
// these for its right answer, though that was given in another game, and "аист" precedes "жук" by
// name. The four weeks are 28 days, so 27 days ago counts and 29 does not.
INSTANTIATE_TEST_SUITE_P(
    Parents, Hardest,
    ::testing::Values(
        HardestCase{"most wrong first, then fewest right, then by name",
                    {answer("FindImage", "кот", false, kNow), answer("FindImage", "дом", false, kNow),
                     answer("FindImage", "дом", false, kNow), answer("ExcessWord", "кот", true, kNow),
                     answer("FindImage", "жук", false, kNow), answer("FindImage", "аист", false, kNow)},
                    {{"дом", 2, 0}, {"аист", 1, 0}, {"жук", 1, 0}, {"кот", 1, 1}}},
        HardestCase{"one item in any case and any game",
                    {answer("FindImage", "Кот", false, kNow), answer("MakeWord", "КОТ", false, kNow)},
                    {{"кот", 2, 0}}},
        HardestCase{"never wrong is not hard", {answer("FindImage", "кот", true, kNow)}, {}},
        HardestCase{"only the last four weeks",
                    {answer("FindImage", "кот", false, kNow - 27 * kDay), answer("FindImage", "дом", false, kNow - 29 * kDay)},
                    {{"кот", 1, 0}}},
        HardestCase{"ten at most", twelveItems(), theFirstTen()}),
    [](const auto& info) { return caseName(info.param.name); });

}  // namespace
}  // namespace chitayka
