#pragma once
// The record of play as one CSV table for a spreadsheet: a row per record, its kind
// in the first column, the columns that kind does not use left empty.

#include <string>
#include <vector>

#include "platform/services/play_record.hpp"

namespace chitayka {

// The header row, without its line end.
extern const char* const kRecordsCsvHeader;

// Every record and practice box, in the order given, under the header. Times are UTC
// in ISO 8601 ("2026-03-01T17:05:09.250Z"); the text starts with a UTF-8 byte order
// mark, by which spreadsheets know the letters are Russian.
std::string recordsAsCsv(const PlayRecords& records, const std::vector<PracticeBox>& boxes);

// "chitayka-2026-03-01.csv": the day (UTC) of `now`, so that exports of different days
// do not overwrite one another.
std::string recordsFileName(WallMillis now);

}  // namespace chitayka
