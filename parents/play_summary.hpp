#pragma once
// What the parents' screen shows, worked out from the record of play alone: a pure
// function of the records and the time, so that every figure can be checked by a
// table of cases.

#include <optional>
#include <string>
#include <vector>

#include "platform/services/play_record.hpp"

namespace chitayka {

inline constexpr int kSummaryDays = 14;    // the bars of minutes played
inline constexpr int kSummaryWeeks = 8;    // the points of each game's line
inline constexpr int kHardestItems = 10;
inline constexpr int kHardestOverDays = 28;

struct SummaryRequest {
    WallMillis now = 0;
    // Local time is UTC plus this: where the parent's days begin.
    int utcOffsetMinutes = 0;
    // The games whose lines are drawn, in this order; answers of any other game count
    // only for the hardest items and the consonants.
    std::vector<std::string> games;
    // The cells of the consonant board, in this order, in any case ("Б" or "б").
    std::vector<std::string> consonants;
    // Screens whose time is not play (the parents' own).
    std::vector<std::string> notPlay;
};

struct DayMinutes {
    WallMillis start = 0;  // the local midnight that begins the day
    unsigned monthDay = 1;  // its day of the month, 1 to 31
    double minutes = 0;
    bool operator==(const DayMinutes&) const = default;
};

struct GameTrend {
    std::string game;
    // One for each of the last kSummaryWeeks weeks, oldest first, the last ending today:
    // the share of right answers, none in a week without answers.
    std::vector<std::optional<double>> shareRight;
    int answers = 0;  // over those weeks
    bool operator==(const GameTrend&) const = default;
};

struct ConsonantStanding {
    std::string consonant;  // in lower case
    int runs = 0;           // syllable runs of it heard, ever
    int right = 0;          // right answers whose item starts with it, ever
    int wrong = 0;
    bool operator==(const ConsonantStanding&) const = default;
};

struct HardItem {
    std::string item;  // in lower case
    int wrong = 0;
    int right = 0;
    bool operator==(const HardItem&) const = default;
};

struct PlaySummary {
    std::vector<DayMinutes> days;  // kSummaryDays, oldest first, today last
    std::vector<GameTrend> games;  // the games asked for that had an answer in those weeks
    std::vector<ConsonantStanding> consonants;  // every one asked for
    // Answered wrong at least once in the last kHardestOverDays days: the most wrong
    // answers first, then the fewest right ones, then in alphabetical order.
    std::vector<HardItem> hardest;
};

PlaySummary summarisePlay(const PlayRecords& records, const SummaryRequest& request);

}  // namespace chitayka
