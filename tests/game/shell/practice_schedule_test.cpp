// The practice schedule as a table: the answers a child gives, question by question,
// and the questions that follow from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/practice_schedule.hpp"

namespace chitayka {
namespace {

struct ScheduleCase {
    const char* name;
    std::vector<std::string> list;
    std::vector<PracticeBox> stored;  // boxes kept from earlier games
    // One letter a question: r right at once, m right after a wrong answer, w wrong and
    // never right (a word of a puzzle not found).
    std::string answers;
    std::vector<std::string> asked;   // every question until the game ends
};

// Plays the case through: each question asked is answered by the next letter.
std::vector<std::string> played(const ScheduleCase& c, PracticeSchedule& schedule)
{
    std::vector<std::string> asked;
    for (size_t i = 0; i < 50; ++i) {
        std::optional<std::string> item = schedule.next();
        if (!item) break;
        asked.push_back(*item);
        char answer = i < c.answers.size() ? c.answers[i] : 'r';
        schedule.answered(*item, answer != 'r', answer != 'w');
    }
    return asked;
}

class PracticeScheduleTable : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(PracticeScheduleTable, AsksWhatTheAnswersCallFor)
{
    const ScheduleCase& c = GetParam();
    PracticeSchedule schedule("FindImage", c.list, c.stored);
    EXPECT_EQ(played(c, schedule), c.asked);
}

const std::vector<std::string> kSix{"кот", "дом", "сок", "мак", "лук", "рак"};
const std::vector<std::string> kTwelve{"кот", "дом", "сок", "мак", "лук", "рак", "нос", "сом", "дым", "кит", "лес", "мёд"};

INSTANTIATE_TEST_SUITE_P(
    , PracticeScheduleTable,
    ::testing::Values(
        // Every answer right: the list once, in its order, and the game ends.
        ScheduleCase{"AllRight", kSix, {}, "rrrrrr", {"кот", "дом", "сок", "мак", "лук", "рак"}},
        // Missed: back as the third question after it, then not again once right.
        ScheduleCase{"MissedComesBackThreeLater", kSix, {}, "mrrrrrr", {"кот", "дом", "сок", "кот", "мак", "лук", "рак"}},
        // Missed, then right when it came back: once more later, eight questions on.
        ScheduleCase{"RightAfterMissComesOnceMoreLater", kTwelve, {}, "m",
                     {"кот", "дом", "сок", "кот", "мак", "лук", "рак", "нос", "сом", "дым", "кит", "кот", "лес", "мёд"}},
        // Missed again: back again, three later still.
        ScheduleCase{"MissedTwice", kSix, {}, "mrrmrrrr", {"кот", "дом", "сок", "кот", "мак", "лук", "кот", "рак"}},
        // Two missed in a row come back in the order they were missed, one after the other.
        ScheduleCase{"TwoMissed", kSix, {}, "mmrrrrrr", {"кот", "дом", "сок", "кот", "дом", "мак", "лук", "рак"}},
        // Every word right once ends the game, even with one just missed before its right answer.
        ScheduleCase{"LastMissedThenRight", kSix, {}, "rrrrrm", {"кот", "дом", "сок", "мак", "лук", "рак"}},
        // The last word never found: nothing else is left, so it comes back at once.
        ScheduleCase{"LastNeverRight", kSix, {}, "rrrrrwr", {"кот", "дом", "сок", "мак", "лук", "рак", "рак"}},
        // A word not found comes back until it is, after the others when it is due.
        ScheduleCase{"NotFoundUntilFound", kSix, {}, "wrrwrrwrr",
                     {"кот", "дом", "сок", "кот", "мак", "лук", "кот", "рак", "кот"}},
        // A short list: what was not found comes as soon as nothing new is left.
        ScheduleCase{"ShortList", {"кот", "дом"}, {}, "wrr", {"кот", "дом", "кот"}},
        // A word listed twice is one item.
        ScheduleCase{"Duplicate", {"кот", "дом", "кот"}, {}, "rr", {"кот", "дом"}},
        // What was missed in an earlier game comes first, then what came up from it; the
        // rest keeps the list's order.
        ScheduleCase{"EarlierGamesFirst", kSix,
                     {{"FindImage", "лук", 1, 0}, {"FindImage", "рак", 0, 0}, {"FindImage", "нос", 0, 0}},
                     "rrrrrr", {"рак", "кот", "дом", "сок", "мак", "лук"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The boxes it hands over to keep: a missed item drops to box 0 and is kept there
// until it is answered right; a right answer climbs a box, up to the top one.
TEST(PracticeSchedule, KeepsEachItemsBox)
{
    PracticeSchedule schedule("MakeWord", {"кот", "дом"}, {{"MakeWord", "дом", 3, 0}});
    ASSERT_EQ(schedule.next(), "кот");
    schedule.answered("кот", true, false);
    EXPECT_EQ(schedule.takeChanged(), (std::vector<PracticeBox>{{"MakeWord", "кот", 0, 0}}));
    ASSERT_EQ(schedule.next(), "дом");
    schedule.answered("дом", false, true);
    EXPECT_EQ(schedule.takeChanged(), (std::vector<PracticeBox>{{"MakeWord", "дом", 3, 1}}));
    ASSERT_EQ(schedule.next(), "кот");
    schedule.answered("кот", false, true);
    EXPECT_EQ(schedule.takeChanged(), (std::vector<PracticeBox>{{"MakeWord", "кот", 1, 2}}));
    EXPECT_EQ(schedule.next(), std::nullopt);
    EXPECT_TRUE(schedule.takeChanged().empty());
}

}  // namespace
}  // namespace chitayka
