/*
 * Holds the records in vectors in the order they were added, and answers queries with filtered
 * copies. Visits and practice boxes can also be updated in place, found by a scan for their two
 * identifying fields.
 */
#include "platform/services/play_record.hpp"

#include <algorithm>
#include <iterator>

namespace chitayka {

namespace {

// `when` picks the time field to compare, as visits carry `start` instead.
template <class Record, class When>
std::vector<Record> from(const std::vector<Record>& all, WallMillis since, When when)
{
    std::vector<Record> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const Record& record) { return when(record) >= since; });
    return out;
}

}  // namespace

PlayRecords MemoryPlayRecordStore::recordsSince(WallMillis since) const
{
    // The braces follow the member order of PlayRecords. A visit counts by its start: one begun
    // before `since` is left out even if it ran past it.
    return {from(records_.answers, since, [](auto& r) { return r.when; }),
            from(records_.syllableRuns, since, [](auto& r) { return r.when; }),
            from(records_.visits, since, [](auto& r) { return r.start; })};
}

std::vector<PracticeBox> MemoryPlayRecordStore::practiceBoxes(const std::string& game) const
{
    std::vector<PracticeBox> out;
    std::copy_if(boxes_.begin(), boxes_.end(), std::back_inserter(out),
                 [&](const PracticeBox& box) { return box.game == game; });
    return out;
}

void MemoryPlayRecordStore::extendVisit(const ScreenVisitRecord& record)
{
    // The same screen with a different start is another visit and gets its own record.
    auto same = [&](const ScreenVisitRecord& kept) { return kept.screen == record.screen && kept.start == record.start; };
    if (auto it = std::find_if(records_.visits.begin(), records_.visits.end(), same); it != records_.visits.end())
        it->seconds = record.seconds;
    else
        records_.visits.push_back(record);
}

void MemoryPlayRecordStore::putPracticeBox(const PracticeBox& box)
{
    auto same = [&](const PracticeBox& kept) { return kept.game == box.game && kept.item == box.item; };
    // The whole box is replaced, lastAsked included.
    if (auto it = std::find_if(boxes_.begin(), boxes_.end(), same); it != boxes_.end())
        *it = box;
    else
        boxes_.push_back(box);
}

}  // namespace chitayka
