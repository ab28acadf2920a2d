/*
 * Turns the records of play and the practice boxes into one CSV text. Each record fills a Row by
 * column name, Row::line quotes and joins the columns, and recordsAsCsv appends the lines below
 * the header: answers first, then syllable runs, visits and boxes. utcTime makes both the full
 * times in the rows and the bare date in the file name.
 */
#include "parents/records_csv.hpp"

#include <cstdio>

#include "parents/civil_date.hpp"

namespace chitayka {

// The names must keep the order of the columns in Row::line: nothing else ties the two lists
// together.
const char* const kRecordsCsvHeader = "kind,when,game,level,item,right,seconds,consonant,mode,reached,box,last_asked";

namespace {

// A field as CSV wants it: quoted, inner quotes doubled, when it holds a comma, a
// quote or a line end.
std::string field(const std::string& text)
{
    // Plain text goes out as it is; a"b comes out as "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string seconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string utcTime(WallMillis when, bool withTime)
{
    constexpr WallMillis kDay = 86400000;
    // Division rounds towards zero, so times before 1970 are rounded down by hand. For when = -1
    // this gives day -1 and ofDay = 86399999, that is 23:59:59.999 on the last day of 1969. ofDay
    // thus stays between 0 and 86399999, as the formatting below needs.
    long long days = when >= 0 ? when / kDay : -((-when + kDay - 1) / kDay);
    auto ofDay = static_cast<long long>(when - days * kDay);
    CivilDate date = civilDate(days);
    char text[96];  // room for any year a 64-bit count of days can name
    if (withTime)
        std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", date.year, date.month,
                      date.day, ofDay / 3600000, ofDay / 60000 % 60, ofDay / 1000 % 60, ofDay % 1000);
    else
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u", date.year, date.month, date.day);
    return text;
}

// One row of the twelve columns, in the header's order.
struct Row {
    std::string kind{}, when{}, game{}, level{}, item{}, right{}, seconds{}, consonant{}, mode{}, reached{}, box{},
        lastAsked{};
    std::string line() const
    {
        std::string out;
        for (const std::string* column : {&kind, &when, &game, &level, &item, &right, &seconds, &consonant, &mode,
                                          &reached, &box, &lastAsked}) {
            // An empty column still gets its comma, so each row has eleven separators whatever its
            // kind.
            if (column != &kind) out += ',';
            out += field(*column);
        }
        return out + "\r\n";
    }
};

}  // namespace

std::string recordsAsCsv(const PlayRecords& records, const std::vector<PracticeBox>& boxes)
{
    std::string out = "\xEF\xBB\xBF";
    out += kRecordsCsvHeader;
    out += "\r\n";
    for (const AnswerRecord& a : records.answers) {
        Row row{.kind = "answer", .when = utcTime(a.when, true), .game = a.game, .level = std::to_string(a.level),
                .item = a.item, .right = a.right ? "1" : "0", .seconds = seconds(a.seconds)};
        out += row.line();
    }
    for (const SyllableRunRecord& r : records.syllableRuns) {
        Row row{.kind = "syllable_run", .when = utcTime(r.when, true), .consonant = r.consonant, .mode = r.mode,
                .reached = std::to_string(r.reached)};
        out += row.line();
    }
    for (const ScreenVisitRecord& v : records.visits) {
        // A visit has no column of its own for the screen: its name goes under "game" and its
        // start under "when".
        Row row{.kind = "visit", .when = utcTime(v.start, true), .game = v.screen, .seconds = seconds(v.seconds)};
        out += row.line();
    }
    for (const PracticeBox& b : boxes) {
        // "when" stays empty here, and lastAsked is written as a bare number, not passed through
        // utcTime.
        Row row{.kind = "practice_box", .game = b.game, .item = b.item, .box = std::to_string(b.box),
                .lastAsked = std::to_string(b.lastAsked)};
        out += row.line();
    }
    return out;
}

std::string recordsFileName(WallMillis now) { return "chitayka-" + utcTime(now, false) + ".csv"; }

}  // namespace chitayka
