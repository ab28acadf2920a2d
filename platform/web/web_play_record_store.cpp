/*
 * Keeps the record of play in memory and mirrors each change to the page as a JSON row.
 * Construction fills the memory from the page's snapshot; after that a change goes to memory first
 * and then to the page. The field names written by the rowOf overloads are the ones read() asks
 * for, so the two must change together.
 */
#include "platform/web/web_play_record_store.hpp"

#include <nlohmann/json.hpp>

#include "platform/web/browser.hpp"

namespace chitayka {

using nlohmann::json;

namespace {

// The rows as the page stores them: the same fields as the desktop's tables.
json rowOf(const AnswerRecord& r)
{
    return {{"game", r.game}, {"level", r.level}, {"item", r.item}, {"right", r.right}, {"seconds", r.seconds},
            {"at", r.when}};
}
json rowOf(const SyllableRunRecord& r)
{
    return {{"consonant", r.consonant}, {"mode", r.mode}, {"reached", r.reached}, {"at", r.when}};
}
json rowOf(const ScreenVisitRecord& r) { return {{"screen", r.screen}, {"start", r.start}, {"seconds", r.seconds}}; }
json rowOf(const PracticeBox& r)
{
    return {{"game", r.game}, {"item", r.item}, {"box", r.box}, {"lastAsked", r.lastAsked}};
}

void keep(const char* store, json row)
{
    // Both inner pairs begin with a string, so the library builds an object here, not an array.
    browser::keepPlayRecord(json{{"store", store}, {"row", std::move(row)}}.dump());
}

// A whole snapshot into `into`; throws on a row of the wrong shape.
void read(const json& snapshot, MemoryPlayRecordStore& into)
{
    // A missing list counts as empty, but a missing or mistyped field in a row throws and so
    // condemns the whole snapshot.
    for (const json& r : snapshot.value("answers", json::array()))
        into.addAnswer({r.at("game").get<std::string>(), r.at("level").get<int>(), r.at("item").get<std::string>(),
                        r.at("right").get<bool>(), r.at("seconds").get<double>(), r.at("at").get<WallMillis>()});
    for (const json& r : snapshot.value("syllableRuns", json::array()))
        into.addSyllableRun({r.at("consonant").get<std::string>(), r.at("mode").get<std::string>(),
                             r.at("reached").get<int>(), r.at("at").get<WallMillis>()});
    for (const json& r : snapshot.value("visits", json::array()))
        into.addVisit({r.at("screen").get<std::string>(), r.at("start").get<WallMillis>(), r.at("seconds").get<double>()});
    // Schema 1 had no practice boxes: what it left is read as it is.
    for (const json& r : snapshot.value("practiceBoxes", json::array()))
        into.putPracticeBox({r.at("game").get<std::string>(), r.at("item").get<std::string>(), r.at("box").get<int>(),
                             r.at("lastAsked").get<long>()});
}

}  // namespace

WebPlayRecordStore::WebPlayRecordStore(Log log) : log_(std::move(log)) { load(); }

void WebPlayRecordStore::load()
{
    std::optional<std::string> text = browser::readPlayRecords();
    // Nothing kept yet: the memory stays empty, and that is no error.
    if (!text) return;
    std::string problem;
    try {
        json snapshot = json::parse(*text);
        int schema = snapshot.at("schema").get<int>();
        // Checked before any row is read, so a newer schema leaves the memory empty and the page's
        // copy is not set aside.
        if (schema > kSchemaVersion) {
            if (log_) log_("record of play in the browser was written by a later version (schema " +
                           std::to_string(schema) + "); the records live in memory for this visit");
            return;
        }
        // Rows go into the memory directly, not through this class's own methods, which would send
        // each one back to the page.
        read(snapshot, memory_);
        return;
    } catch (const json::exception& error) {
        // Copied out because the exception is gone once the handler ends.
        problem = error.what();
    }
    // Rows read before the bad one are already in memory: with 200 good answers and then a broken
    // visit, the 200 must go too. Only the memory is cleared, since this class's eraseAll would
    // also tell the page to erase.
    memory_.eraseAll();
    std::string aside = browser::setPlayRecordsAside();
    if (log_) log_("record of play in the browser is damaged (" + problem + "); set aside as " + aside + ", starting afresh");
}

void WebPlayRecordStore::addAnswer(const AnswerRecord& record)
{
    memory_.addAnswer(record);
    keep("answers", rowOf(record));
}

void WebPlayRecordStore::addSyllableRun(const SyllableRunRecord& record)
{
    memory_.addSyllableRun(record);
    keep("syllableRuns", rowOf(record));
}

// A visit is stored under its screen and start: written again, it replaces itself.
void WebPlayRecordStore::addVisit(const ScreenVisitRecord& record)
{
    memory_.addVisit(record);
    keep("visits", rowOf(record));
}

void WebPlayRecordStore::extendVisit(const ScreenVisitRecord& record)
{
    memory_.extendVisit(record);
    // Sends the full row again under the same screen and start, not just the added seconds.
    keep("visits", rowOf(record));
}

void WebPlayRecordStore::putPracticeBox(const PracticeBox& box)
{
    memory_.putPracticeBox(box);
    keep("practiceBoxes", rowOf(box));
}

void WebPlayRecordStore::eraseAll()
{
    memory_.eraseAll();
    // One change without a store name stands for all the stores.
    browser::keepPlayRecord(json{{"erase", true}}.dump());
}

void WebPlayRecordStore::flush() { browser::flushPlayRecords(); }

}  // namespace chitayka
