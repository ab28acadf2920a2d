// The record of play's three backends against one table of cases: what is written
// is read back after the store is opened again, an older schema is brought up to
// date, and a damaged store is set aside beside itself and started afresh.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/desktop/sqlite_play_record_store.hpp"
#include "platform/services/play_record.hpp"
#include "platform/web/web_play_record_store.hpp"
#include "support/page_stand_in.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::PageStandIn;

// One backend as the cases see it: opened, opened again as the next run would, and
// given on disk what an older build or a damaged disk left.
class Backend {
public:
    // The cases own a backend through this base, and the derived destructors clean up the folder
    // or the page, so the destructor has to be virtual.
    virtual ~Backend() = default;
    // The backend owns the store it returns. A later open or reopen may destroy it, so a case must
    // not use the earlier reference after that.
    virtual PlayRecordStore& open() = 0;
    virtual PlayRecordStore& reopen() = 0;
    // False makes the cases that plant older or damaged content skip themselves.
    virtual bool keepsAcrossRuns() const { return true; }
    // Schema 1 as it was kept, with one answer ("кот", right, at 1000).
    virtual void plantSchemaOne() = 0;
    // Both plants must come before open, which is when a store looks at what is there.
    virtual void plantDamage() = 0;
    // What the damaged store was set aside as (empty when nothing was).
    virtual std::string setAsideCopy() = 0;
    // Gathers the lines of every store this backend opens, so a count taken after reopen covers
    // both runs.
    std::vector<std::string> logs;

protected:
    std::function<void(const std::string&)> logger()
    {
        // Holds a pointer to the backend, which therefore has to outlive its stores; they are
        // members of the derived classes and so are destroyed before logs.
        return [this](const std::string& line) { logs.push_back(line); };
    }
};

// A single store lives as long as the backend and reopen returns it again, so the shared cases
// check here that it reads back what it was told, not that anything outlasts a run.
class MemoryBackend : public Backend {
public:
    PlayRecordStore& open() override { return store_; }
    PlayRecordStore& reopen() override { return store_; }
    bool keepsAcrossRuns() const override { return false; }
    void plantSchemaOne() override {}
    void plantDamage() override {}
    std::string setAsideCopy() override { return {}; }

private:
    MemoryPlayRecordStore store_;
};

class SqliteBackend : public Backend {
public:
    explicit SqliteBackend(SqlitePlayRecordStore::Opening opening = SqlitePlayRecordStore::Opening::Now)
        : opening_(opening)
    {
        // A killed run that had the same process id could have left a database here, which would
        // be read as this store's own.
        fs::remove_all(folder_), fs::create_directories(folder_);
    }
    ~SqliteBackend() override
    {
        // The database must be closed before its folder goes; left to itself the member would be
        // destroyed only after this body.
        store_.reset();
        fs::remove_all(folder_);
    }
    PlayRecordStore& open() override
    {
        // Closes the old store first, because the assignment below would otherwise build the new
        // one while the old still had the same file open.
        store_.reset();
        store_ = std::make_unique<SqlitePlayRecordStore>(file_.string(), logger(), opening_);
        return *store_;
    }
    PlayRecordStore& reopen() override { return open(); }
    void plantSchemaOne() override
    {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves only this function; the case that called it runs on.
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        const char* sql =
            "CREATE TABLE answers(game TEXT NOT NULL, level INTEGER NOT NULL, item TEXT NOT NULL,"
            " right INTEGER NOT NULL, seconds REAL NOT NULL, at INTEGER NOT NULL);"
            "CREATE TABLE syllable_runs(consonant TEXT NOT NULL, mode TEXT NOT NULL, reached INTEGER NOT NULL,"
            " at INTEGER NOT NULL);"
            "CREATE TABLE visits(screen TEXT NOT NULL, start INTEGER NOT NULL, seconds REAL NOT NULL);"
            "INSERT INTO answers VALUES('FindImage', 1, 'кот', 1, 2.5, 1000);"
            "PRAGMA user_version=1;";
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a store opens it.
    void plantDamage() override { std::ofstream(file_) << "these bytes were never a database, but a child's drawing"; }
    std::string setAsideCopy() override
    {
        // The name must begin with the prefix, whatever follows it. A write-ahead log set aside as
        // well is passed over, because the first match is returned and a directory lists its
        // entries in no fixed order.
        for (auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename().string().find("records.sqlite.damaged-") == 0 &&
                entry.path().extension() != ".sqlite-wal") {
                std::ifstream in(entry.path());
                return {std::istreambuf_iterator<char>(in), {}};
            }
        return {};
    }

private:
    SqlitePlayRecordStore::Opening opening_;
    fs::path folder_ = fs::temp_directory_path() / ("chitayka-records-" + std::to_string(::getpid()));
    // Built from folder_, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    fs::path file_ = folder_ / "records.sqlite";
    std::unique_ptr<SqlitePlayRecordStore> store_;
};

// The page's database as the page keeps it: the changes sent are applied to the rows,
// a visit and a practice box replacing the one of the same key, as their object stores do.
class WebBackend : public Backend {
public:
    // The page is shared by the whole process, so it is cleared before and after each backend to
    // keep one case's rows out of the next.
    WebBackend() { PageStandIn::get().reset(); }
    ~WebBackend() override { PageStandIn::get().reset(); }
    PlayRecordStore& open() override
    {
        store_ = std::make_unique<WebPlayRecordStore>(logger());
        return *store_;
    }
    PlayRecordStore& reopen() override
    {
        // Plays the page between two runs: the changes sent so far become the rows the next store
        // reads. They are then cleared, as another reopen would add the same answers a second
        // time.
        PageStandIn& page = PageStandIn::get();
        page.playRecords = applied(page.playRecords, page.keptChanges);
        page.keptChanges.clear();
        return open();
    }
    void plantSchemaOne() override
    {
        // The same single answer as in the SQLite plant, so one expectation serves both; practice
        // boxes are missing here too.
        PageStandIn::get().playRecords = json{{"schema", 1},
                                              {"answers", {{{"game", "FindImage"}, {"level", 1}, {"item", "кот"},
                                                            {"right", true}, {"seconds", 2.5}, {"at", 1000}}}},
                                              {"syllableRuns", json::array()},
                                              {"visits", json::array()}}
                                             .dump();
    }
    // Valid JSON with a known schema, but the game is a number and the other fields are absent, so
    // the damage shows only when the row is read.
    void plantDamage() override { PageStandIn::get().playRecords = R"({"schema":2,"answers":[{"game":7}]})"; }
    std::string setAsideCopy() override
    {
        auto& aside = PageStandIn::get().setAside;
        return aside.empty() ? std::string() : aside.back();
    }

private:
    // Replays the changes over the rows in the order they were sent, which is what lets an erase
    // remove earlier records and spare later ones.
    static std::string applied(const std::optional<std::string>& before, const std::vector<std::string>& changes)
    {
        json rows = before ? json::parse(*before) : json::object();
        // Rows written by this store are of its schema, even where the page held an older one or
        // nothing.
        rows["schema"] = WebPlayRecordStore::kSchemaVersion;
        for (const std::string& text : changes) {
            json change = json::parse(text);
            if (change.contains("erase")) {
                // Empties each list and goes on to the next change, since an erase carries no row.
                for (const char* store : {"answers", "syllableRuns", "visits", "practiceBoxes"}) rows[store] = json::array();
                continue;
            }
            // Indexing a missing store creates a null entry, as for practice boxes on schema 1
            // rows; it is made an array before anything is added.
            json& list = rows[change["store"].get<std::string>()];
            if (!list.is_array()) list = json::array();
            const json& row = change["row"];
            // Tells the kind of row by its fields: "start" marks a visit, known by screen and
            // start, and "box" a practice box, known by game and item. Answers and syllable runs
            // match nothing and are appended, so two equal answers stay two.
            auto sameKey = [&](const json& kept) {
                if (row.contains("start")) return kept["screen"] == row["screen"] && kept["start"] == row["start"];
                if (row.contains("box")) return kept["game"] == row["game"] && kept["item"] == row["item"];
                return false;
            };
            auto it = std::find_if(list.begin(), list.end(), sameKey);
            if (it != list.end())
                *it = row;
            else
                list.push_back(row);
        }
        return rows.dump();
    }
    std::unique_ptr<WebPlayRecordStore> store_;
};

// Holds a way to make a backend instead of a backend, so each test starts with one of its own.
struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<Backend>()> make;
};

class PlayRecordBackends : public ::testing::TestWithParam<BackendCase> {
protected:
    // Made with the fixture and destroyed with it, so files and page rows last for a single test.
    std::unique_ptr<Backend> backend = GetParam().make();
};

// The first two differ only in result, seconds and time, so a store that kept one answer per word
// would lose one. The times rise through the three answers, which puts one before, one at and one
// after kRightCat.when.
const AnswerRecord kWrongCat{"FindImage", 1, "кот", false, 3.25, 1'700'000'000'000};
const AnswerRecord kRightCat{"FindImage", 1, "кот", true, 1.5, 1'700'000'004'000};
const AnswerRecord kOddWord{"ExcessWord", 0, "мак", true, 4.0, 1'700'086'400'000};
const SyllableRunRecord kRunB{"б", "БА", 5, 1'700'000'010'000};

TEST_P(PlayRecordBackends, WhatIsWrittenIsReadBackInTheNextRun)
{
    PlayRecordStore& store = backend->open();
    store.addAnswer(kWrongCat);
    store.addAnswer(kRightCat);
    store.addAnswer(kOddWord);
    store.addSyllableRun(kRunB);
    // A visit written again as it grows is one visit, of its last length.
    store.extendVisit({"FindImage", 1'700'000'000'000, 1});
    // Same screen and start as the line before, so the length 1 gives way to 2 and no second visit
    // appears.
    store.extendVisit({"FindImage", 1'700'000'000'000, 2});
    store.addVisit({"Menu", 1'700'000'020'000, 12.5});
    store.putPracticeBox({"FindImage", "кот", 0, 3});
    store.putPracticeBox({"FindImage", "кот", 1, 7});  // replaces the box before
    store.putPracticeBox({"MakeWord", "сок", 2, 1});
    // Hands over whatever still waits to be written before the store is closed or replaced.
    store.flush();

    // From here on the first reference may point at a destroyed store, so the checks use the new
    // one.
    PlayRecordStore& again = backend->reopen();
    PlayRecords all = again.recordsSince(0);
    EXPECT_EQ(all.answers, (std::vector<AnswerRecord>{kWrongCat, kRightCat, kOddWord}));
    EXPECT_EQ(all.syllableRuns, std::vector<SyllableRunRecord>{kRunB});
    EXPECT_EQ(all.visits, (std::vector<ScreenVisitRecord>{{"FindImage", 1'700'000'000'000, 2},
                                                          {"Menu", 1'700'000'020'000, 12.5}}));
    // The boxes are asked for by game: each answer holds that game's words only, and "кот" comes
    // back as box 1, not 0.
    EXPECT_EQ(again.practiceBoxes("FindImage"), (std::vector<PracticeBox>{{"FindImage", "кот", 1, 7}}));
    EXPECT_EQ(again.practiceBoxes("MakeWord"), (std::vector<PracticeBox>{{"MakeWord", "сок", 2, 1}}));
    // From a moment on: only what came at it or after.
    PlayRecords later = again.recordsSince(kRightCat.when);
    EXPECT_EQ(later.answers, (std::vector<AnswerRecord>{kRightCat, kOddWord}));
    // The run of "б" and the Menu visit start after kRightCat; the FindImage visit starts 4,000
    // before it and drops out.
    EXPECT_TRUE(later.syllableRuns.size() == 1 && later.visits.size() == 1);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(backend->logs.empty()) << backend->logs.front();
}

TEST_P(PlayRecordBackends, EraseLeavesNothingForTheNextRun)
{
    PlayRecordStore& store = backend->open();
    store.addAnswer(kWrongCat);
    store.putPracticeBox({"FindImage", "кот", 0, 3});
    // Covers answers and practice boxes alike, and must keep its place among the writes: done
    // late, it would take kOddWord with it.
    store.eraseAll();
    store.addAnswer(kOddWord);  // what comes after the erase stays
    store.flush();
    PlayRecordStore& again = backend->reopen();
    EXPECT_EQ(again.recordsSince(0).answers, std::vector<AnswerRecord>{kOddWord});
    EXPECT_TRUE(again.practiceBoxes("FindImage").empty());
}

TEST_P(PlayRecordBackends, AnOlderSchemaIsBroughtUpToDateWithItsRecords)
{
    // Leaves the test at once, before the memory backend's empty plant could make the expectations
    // below fail.
    if (!backend->keepsAcrossRuns()) GTEST_SKIP() << "keeps nothing from an earlier run";
    backend->plantSchemaOne();
    PlayRecordStore& store = backend->open();
    EXPECT_EQ(store.recordsSince(0).answers, (std::vector<AnswerRecord>{{"FindImage", 1, "кот", true, 2.5, 1000}}));
    // What schema 2 added works on it.
    store.putPracticeBox({"FindImage", "кот", 2, 4});
    // The box goes into a store brought up from schema 1, and reading it after reopen shows that
    // the new schema was kept and not rebuilt in memory.
    store.flush();
    EXPECT_EQ(backend->reopen().practiceBoxes("FindImage"), (std::vector<PracticeBox>{{"FindImage", "кот", 2, 4}}));
    EXPECT_TRUE(backend->logs.empty()) << backend->logs.front();
}

TEST_P(PlayRecordBackends, ADamagedStoreIsSetAsideAndAFreshOneStarted)
{
    if (!backend->keepsAcrossRuns()) GTEST_SKIP() << "keeps nothing from an earlier run";
    backend->plantDamage();
    // Looked up before any store is opened and expected empty at the end, so the copy found later
    // is known to come from the opening.
    std::string damage = backend->setAsideCopy();
    PlayRecordStore& store = backend->open();
    // Read first: a store that opens in the background has told what it found by then.
    EXPECT_TRUE(store.recordsSince(0).answers.empty());
    // One line tells both what was wrong and where the old content went.
    ASSERT_EQ(backend->logs.size(), 1u);
    EXPECT_NE(backend->logs[0].find("is damaged"), std::string::npos) << backend->logs[0];
    EXPECT_NE(backend->logs[0].find("set aside as"), std::string::npos) << backend->logs[0];
    EXPECT_FALSE(backend->setAsideCopy().empty());
    // The fresh store keeps records as any other.
    store.addAnswer(kOddWord);
    store.flush();
    // The second opening finds a sound store: the answer is there and the log has grown by
    // nothing.
    EXPECT_EQ(backend->reopen().recordsSince(0).answers, std::vector<AnswerRecord>{kOddWord});
    EXPECT_EQ(backend->logs.size(), 1u);
    EXPECT_TRUE(damage.empty());
}

// Runs every case on each backend. SQLite is listed twice because opening in the background must
// give the same results as opening at once.
INSTANTIATE_TEST_SUITE_P(, PlayRecordBackends,
                         ::testing::Values(BackendCase{"Memory", [] { return std::make_unique<MemoryBackend>(); }},
                                           BackendCase{"Sqlite", [] { return std::make_unique<SqliteBackend>(); }},
                                           BackendCase{"SqliteOpenedInBackground",
                                                       [] {
                                                           return std::make_unique<SqliteBackend>(
                                                               SqlitePlayRecordStore::Opening::InBackground);
                                                       }},
                                           BackendCase{"Web", [] { return std::make_unique<WebBackend>(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The set-aside copy is the damaged file itself, byte for byte.
TEST(SqlitePlayRecordStore, TheDamagedFileIsKeptAsItWas)
{
    SqliteBackend backend;
    backend.plantDamage();
    backend.open();
    // Reads the copy while the fresh store is still open, and compares the whole text, so a
    // shortened or rewritten copy would fail.
    EXPECT_EQ(backend.setAsideCopy(), "these bytes were never a database, but a child's drawing");
}

// A database of a later build is neither changed nor set aside: the run keeps its records in memory.
TEST(SqlitePlayRecordStore, ALaterSchemaIsLeftAlone)
{
    fs::path folder = fs::temp_directory_path() / ("chitayka-later-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string file = (folder / "records.sqlite").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Schema 99 lies beyond what the store knows, and the table "future" is the mark looked for
    // afterwards.
    sqlite3_exec(db, "CREATE TABLE future(x); PRAGMA user_version=99;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Declared outside the block, as the store's logger writes to it by reference and the lines
    // are read after the store is gone.
    std::vector<std::string> logs;
    {
        // The block ends the store's life before the file is opened again for a look.
        SqlitePlayRecordStore store(file, [&](const std::string& line) { logs.push_back(line); });
        // The store still works, taking and returning an answer, but says that it is not on disk.
        EXPECT_FALSE(store.onDisk());
        store.addAnswer(kOddWord);
        EXPECT_EQ(store.recordsSince(0).answers.size(), 1u);
    }
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("later version (schema 99)"), std::string::npos) << logs[0];
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The query succeeds only if the file is still in its place with its own table.
    EXPECT_EQ(sqlite3_exec(db, "SELECT x FROM future", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    fs::remove_all(folder);
}

// Opened in the background, as the window opens it: what the game records the moment the
// store is made, while the database is still being opened and checked, is neither lost
// nor reordered, whether the database turns out usable, damaged or of a later build.
TEST(SqlitePlayRecordStore, WhatIsRecordedWhileTheDatabaseOpensIsKept)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> plant;
        // Whether the store ends up on a file: true for the damaged one too, since a fresh
        // database takes its place.
        bool onDisk;
        const char* logged;  // a part of the one line logged, or null for none
    };
    const Case cases[] = {
        {"fresh", [](const std::string&) {}, true, nullptr},
        {"damaged", [](const std::string& file) { std::ofstream(file) << "not a database"; }, true, "is damaged"},
        {"of a later build",
         [](const std::string& file) {
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE future(x); PRAGMA user_version=99;", nullptr, nullptr, nullptr);
             // Closed here so that the store finds a finished file that nobody else holds open.
             sqlite3_close(db);
         },
         false, "later version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three cases share this one folder name, so it is wiped before each and removed after
        // it.
        fs::path folder = fs::temp_directory_path() / ("chitayka-opening-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string file = (folder / "records.sqlite").string();
        c.plant(file);
        std::vector<std::string> logs;
        auto log = [&logs](const std::string& line) { logs.push_back(line); };
        {
            SqlitePlayRecordStore store(file, log, SqlitePlayRecordStore::Opening::InBackground);
            store.addAnswer(kWrongCat);
            store.addVisit({"Menu", 1'700'000'020'000, 1});
            store.addAnswer(kRightCat);
            // Extends a visit that may itself still be waiting for the database. Carried out in
            // order, the two leave one visit of length 2.
            store.extendVisit({"Menu", 1'700'000'020'000, 2});
            PlayRecords seen = store.recordsSince(0);
            EXPECT_EQ(seen.answers, (std::vector<AnswerRecord>{kWrongCat, kRightCat}));
            EXPECT_EQ(seen.visits, (std::vector<ScreenVisitRecord>{{"Menu", 1'700'000'020'000, 2}}));
            // Asked after recordsSince, so the opening has been decided by then.
            EXPECT_EQ(store.onDisk(), c.onDisk);
            store.addAnswer(kOddWord);  // after the opening, as before it
            EXPECT_EQ(store.recordsSince(0).answers, (std::vector<AnswerRecord>{kWrongCat, kRightCat, kOddWord}));
        }
        // A later build's file is left as it was and the records lived in memory, so there is
        // nothing to read back in that case.
        if (c.onDisk) {
            // The first store was destroyed without a flush, so finding all three answers shows
            // that its destructor wrote what was waiting.
            SqlitePlayRecordStore again(file, log);
            EXPECT_EQ(again.recordsSince(0).answers, (std::vector<AnswerRecord>{kWrongCat, kRightCat, kOddWord}));
        }
        if (c.logged) {
            // The same log served both openings, so one line also means that the second had
            // nothing to report.
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_NE(logs[0].find(c.logged), std::string::npos) << logs[0];
        } else {
            EXPECT_TRUE(logs.empty()) << logs.front();
        }
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace chitayka
