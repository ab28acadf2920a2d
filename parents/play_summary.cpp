/*
 * Turns raw play records into the figures of a summary: minutes by day, weekly shares of right
 * answers by game, a tally for each consonant, and the items most often missed. summarisePlay
 * makes one LocalDays from the request's offset and hands it to the helpers that work with dates,
 * so they agree on what today is and where a day begins. Each helper goes over the records by
 * itself and leaves them unchanged. The consonant tally takes no dates and covers all the records
 * given.
 */
#include "parents/play_summary.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "parents/civil_date.hpp"
#include "shell/utf8.hpp"

namespace chitayka {

namespace {

constexpr WallMillis kDayMillis = 24LL * 60 * 60 * 1000;

// Days counted from 1970-01-01 in local time; floor division, so that times before
// 1970 do not fall into the day after.
class LocalDays {
public:
    explicit LocalDays(int utcOffsetMinutes) : offset_(static_cast<WallMillis>(utcOffsetMinutes) * 60 * 1000) {}
    long long of(WallMillis when) const
    {
        WallMillis local = when + offset_;
        // One millisecond before local midnight of day 0 gives day -1, where plain division would
        // give 0.
        return local >= 0 ? local / kDayMillis : -((-local + kDayMillis - 1) / kDayMillis);
    }
    // The inverse of `of`: local midnight as a UTC time. At an offset of 180 minutes, day 0 starts
    // at -10800000.
    WallMillis start(long long day) const { return day * kDayMillis - offset_; }

private:
    WallMillis offset_;
};

std::vector<DayMinutes> minutesByDay(const PlayRecords& records, const SummaryRequest& request, const LocalDays& days)
{
    long long today = days.of(request.now);
    // Today counts as one of the days: with 14 days and today at 100, the first is 87.
    long long first = today - kSummaryDays + 1;
    std::vector<DayMinutes> out(kSummaryDays);
    for (int i = 0; i < kSummaryDays; ++i) {
        out[i].start = days.start(first + i);
        out[i].monthDay = civilDate(first + i).day;
    }
    for (const ScreenVisitRecord& visit : records.visits) {
        if (std::find(request.notPlay.begin(), request.notPlay.end(), visit.screen) != request.notPlay.end()) continue;
        // A visit over midnight counts on both days, each its own part.
        WallMillis from = visit.start;
        WallMillis to = visit.start + static_cast<WallMillis>(visit.seconds * 1000);
        while (from < to) {
            long long day = days.of(from);
            WallMillis dayEnd = days.start(day + 1);
            // A visit from 23:50 lasting 30 minutes gives 10 minutes to its first day and, on the
            // next turn, 20 to the day after.
            WallMillis partEnd = std::min(to, dayEnd);
            // A part before the span is passed over but the loop goes on, since the rest of the
            // visit may reach into it.
            if (day >= first && day <= today) out[day - first].minutes += static_cast<double>(partEnd - from) / 60000.0;
            if (day > today) break;
            from = partEnd;
        }
    }
    return out;
}

std::vector<GameTrend> trendsOf(const PlayRecords& records, const SummaryRequest& request, const LocalDays& days)
{
    long long today = days.of(request.now);
    // Weeks are counted back from today, not by the calendar. With 8 weeks and today at 100, the
    // first day is 45: days 45 to 51 are week 0, and today is in week 7.
    long long firstDay = today - 7LL * kSummaryWeeks + 1;
    struct Tally {
        int right[kSummaryWeeks] = {};
        int all[kSummaryWeeks] = {};
    };
    std::map<std::string, Tally, std::less<>> tallies;
    // Every requested game gets its tally up front, so the lookup below can turn away answers of
    // any other game.
    for (const std::string& game : request.games) tallies[game];
    for (const AnswerRecord& answer : records.answers) {
        long long day = days.of(answer.when);
        if (day < firstDay || day > today) continue;
        auto found = tallies.find(answer.game);
        if (found == tallies.end()) continue;
        auto week = static_cast<size_t>((day - firstDay) / 7);
        ++found->second.all[week];
        found->second.right[week] += answer.right;
    }
    std::vector<GameTrend> out;
    for (const std::string& game : request.games) {
        const Tally& tally = tallies[game];
        GameTrend trend{game, {}, 0};
        for (int week = 0; week < kSummaryWeeks; ++week) {
            trend.answers += tally.all[week];
            // A week without answers stays empty, to tell it from a week with a share of 0, where
            // all were wrong.
            trend.shareRight.push_back(tally.all[week] ? std::optional<double>(double(tally.right[week]) / tally.all[week])
                                                       : std::nullopt);
        }
        // Games without answers are dropped; the rest keep the order of the request, not that of
        // the map.
        if (trend.answers > 0) out.push_back(std::move(trend));
    }
    return out;
}

std::vector<ConsonantStanding> consonantsOf(const PlayRecords& records, const SummaryRequest& request)
{
    std::vector<ConsonantStanding> out;
    std::unordered_map<std::string, size_t> place;
    for (const std::string& consonant : request.consonants) {
        std::string lower = utf8::toLower(consonant);
        // Lower case on both sides makes the match ignore case. A consonant listed twice is
        // counted at its first place only.
        place.emplace(lower, out.size());
        out.push_back({lower, 0, 0, 0});
    }
    for (const SyllableRunRecord& run : records.syllableRuns)
        if (auto found = place.find(utf8::toLower(run.consonant)); found != place.end()) ++out[found->second].runs;
    for (const AnswerRecord& answer : records.answers) {
        // An answer counts for the first letter of its item; if that is not a listed consonant,
        // the answer is passed over.
        auto found = place.find(utf8::toLower(utf8::letterAt(answer.item, 0)));
        if (found == place.end()) continue;
        ++(answer.right ? out[found->second].right : out[found->second].wrong);
    }
    return out;
}

std::vector<HardItem> hardestOf(const PlayRecords& records, const SummaryRequest& request, const LocalDays& days)
{
    long long today = days.of(request.now);
    long long firstDay = today - kHardestOverDays + 1;
    std::unordered_map<std::string, HardItem> items;
    for (const AnswerRecord& answer : records.answers) {
        long long day = days.of(answer.when);
        if (day < firstDay || day > today || answer.item.empty()) continue;
        // Spellings that differ only in case share one tally.
        std::string item = utf8::toLower(answer.item);
        HardItem& tally = items[item];
        tally.item = item;
        ++(answer.right ? tally.right : tally.wrong);
    }
    std::vector<HardItem> out;
    for (auto& [name, item] : items)
        if (item.wrong > 0) out.push_back(item);
    // More wrong answers come first, then fewer right ones: 3 wrong and 1 right goes before 3
    // wrong and 5 right. The text settles the remaining ties, as the map's own order is not fixed.
    auto harder = [](const HardItem& a, const HardItem& b) {
        if (a.wrong != b.wrong) return a.wrong > b.wrong;
        if (a.right != b.right) return a.right < b.right;
        return a.item < b.item;
    };
    // Capped at what there is, so that the sort's middle never lies past the end of a short list.
    size_t kept = std::min(out.size(), static_cast<size_t>(kHardestItems));
    std::partial_sort(out.begin(), out.begin() + static_cast<long>(kept), out.end(), harder);
    out.resize(kept);
    return out;
}

}  // namespace

PlaySummary summarisePlay(const PlayRecords& records, const SummaryRequest& request)
{
    LocalDays days(request.utcOffsetMinutes);
    return {minutesByDay(records, request, days), trendsOf(records, request, days), consonantsOf(records, request),
            hardestOf(records, request, days)};
}

}  // namespace chitayka
