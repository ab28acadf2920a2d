#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/services/play_record.hpp"

struct sqlite3;

namespace chitayka {

// The record of play in an SQLite database beside the settings ("records.sqlite").
//
// An add only puts the record on a queue: a writer thread commits the queue in one
// transaction at least every `kCommitSeconds`, so the frame never waits on the disk
// and a kill loses at most what was added in that last moment. The database is in
// WAL mode, so a commit is one append and a kill mid-commit leaves the last commit
// whole. A read first commits what is queued, so it sees every add before it.
//
// The schema carries its version in PRAGMA user_version; an older database is
// migrated step by step when it opens. A file that is not a database, or a damaged
// one, is set aside beside itself ("records.sqlite.damaged-SECONDS", as the settings
// file is) with a log line, and a fresh one is started. A database that cannot be
// opened or made at all leaves the records in memory for the run, with a log line.
//
// Opened `InBackground`, the store opens and checks the database on its writer thread
// (a year of records takes a while to check) and the constructor returns at once:
// adds queue up meanwhile, and a read, a flush or `onDisk()` waits until it is open.
// The log is then called on that thread for what the opening found.
class SqlitePlayRecordStore final : public PlayRecordStore {
public:
    using Log = std::function<void(const std::string&)>;
    static constexpr double kCommitSeconds = 0.25;
    // The schema this build writes; older ones are migrated up to it.
    static constexpr int kSchemaVersion = 2;

    enum class Opening { Now, InBackground };

    SqlitePlayRecordStore(std::string path, Log log, Opening opening = Opening::Now);
    ~SqlitePlayRecordStore() override;
    SqlitePlayRecordStore(const SqlitePlayRecordStore&) = delete;
    SqlitePlayRecordStore& operator=(const SqlitePlayRecordStore&) = delete;

    void addAnswer(const AnswerRecord& record) override { enqueue(record); }
    void addSyllableRun(const SyllableRunRecord& record) override { enqueue(record); }
    void addVisit(const ScreenVisitRecord& record) override { enqueue(record); }
    void extendVisit(const ScreenVisitRecord& record) override { enqueue(VisitExtension{record}); }
    PlayRecords recordsSince(WallMillis since) const override;
    std::vector<PracticeBox> practiceBoxes(const std::string& game) const override;
    void putPracticeBox(const PracticeBox& box) override { enqueue(box); }
    void eraseAll() override;
    void flush() override;

    // False when the records live in memory for this run (the database could not be used).
    bool onDisk() const;
    const std::string& path() const { return path_; }

private:
    struct VisitExtension {
        ScreenVisitRecord visit;
    };
    using Change = std::variant<AnswerRecord, SyllableRunRecord, ScreenVisitRecord, VisitExtension, PracticeBox>;

    void open();
    void markOpened();
    // Until the database is open, or known not to be usable.
    void waitUntilOpen() const;
    bool tryOpen(std::string& problem, bool& damaged);
    void closeDatabase();
    void enqueue(Change change);
    void writerLoop();
    // Commits what is queued, on whichever thread calls it.
    void commitQueued() const;
    void write(const Change& change) const;

    std::string path_;
    Log log_;
    sqlite3* db_ = nullptr;
    class Statements;
    std::unique_ptr<Statements> statements_;  // used under dbMutex_
    mutable MemoryPlayRecordStore memory_;  // where the records go when the database cannot be used

    mutable std::mutex dbMutex_;  // the connection: one user at a time
    mutable std::mutex queueMutex_;
    mutable std::deque<Change> queue_;  // a deque: an add never moves the records queued before it
    mutable std::string writeProblem_;  // a commit that failed, for the log
    std::condition_variable wake_;
    bool stopping_ = false;
    bool opened_ = false;  // under queueMutex_: db_ and memory_ are settled
    mutable std::condition_variable openedChanged_;
    std::thread writer_;
};

// Where the record of play lives beside a settings file: "records.sqlite" in its folder.
std::string recordsPathBeside(const std::string& settingsPath);

}  // namespace chitayka
