/*
 * Adds go through enqueue() into queue_; commitQueued() swaps the queue out and write() sends each
 * change to its table, or to memory_ when db_ is null. Reads, flush, erasing and the destructor
 * call commitQueued() themselves, so the writer thread is just one more caller of it. Where both
 * locks are held, dbMutex_ is taken before queueMutex_; the reverse order could deadlock. open()
 * settles db_ before markOpened() raises opened_, and other threads check that flag before they
 * look at db_.
 */
#include "platform/desktop/sqlite_play_record_store.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "platform/desktop/file_settings_store.hpp"

namespace chitayka {

namespace fs = std::filesystem;

namespace {

// Each step takes a database of the version before it to the next one; the step's
// place in the list is the version it makes.
const char* const kMigrations[] = {
    // 1: the records themselves.
    "CREATE TABLE answers(game TEXT NOT NULL, level INTEGER NOT NULL, item TEXT NOT NULL,"
    "                     right INTEGER NOT NULL, seconds REAL NOT NULL, at INTEGER NOT NULL);"
    "CREATE TABLE syllable_runs(consonant TEXT NOT NULL, mode TEXT NOT NULL, reached INTEGER NOT NULL,"
    "                           at INTEGER NOT NULL);"
    "CREATE TABLE visits(screen TEXT NOT NULL, start INTEGER NOT NULL, seconds REAL NOT NULL);",
    // 2: practice that comes back, and reads by time that stay quick over a year of play.
    "CREATE TABLE practice_boxes(game TEXT NOT NULL, item TEXT NOT NULL, box INTEGER NOT NULL,"
    "                            last_asked INTEGER NOT NULL, PRIMARY KEY(game, item));"
    "CREATE INDEX answers_at ON answers(at);"
    "CREATE INDEX syllable_runs_at ON syllable_runs(at);"
    "CREATE INDEX visits_start ON visits(start, screen);",
};
// A new step needs kSchemaVersion raised with it: entry 0 makes version 1, entry 1 makes version
// 2.
static_assert(std::size(kMigrations) == SqlitePlayRecordStore::kSchemaVersion);

// A prepared statement, finalized when it goes; reset for its next use on each use.
class Statement {
public:
    // A failed prepare leaves stmt_ null, which ok() reports and sqlite3_finalize accepts as a
    // no-op.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return stmt_ != nullptr; }
    void restart()
    {
        // A reset alone keeps the old parameter values, so the bindings are cleared as well.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    Statement& bind(int i, const std::string& text)
    {
        // Parameters count from 1, while result columns count from 0. SQLITE_TRANSIENT has SQLite
        // copy the bytes, so the string need not outlive this call.
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t value)
    {
        sqlite3_bind_int64(stmt_, i, value);
        return *this;
    }
    Statement& bind(int i, double value)
    {
        sqlite3_bind_double(stmt_, i, value);
        return *this;
    }
    // Runs a statement that returns no rows.
    bool run()
    {
        int result = sqlite3_step(stmt_);
        // Reset at once, so that a finished write does not stay active on the connection; the
        // outcome is already held in `result`.
        sqlite3_reset(stmt_);
        return result == SQLITE_DONE;
    }
    bool nextRow() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    std::string text(int column) const
    {
        // The text is fetched before its byte count, so the count is that of the UTF-8 form. An
        // SQL NULL gives an empty string.
        auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

// Every statement prepared once per connection, by its text.
class SqlitePlayRecordStore::Statements {
public:
    explicit Statements(sqlite3* db) : db_(db) {}
    // The statement, reset and unbound, ready for its next use.
    Statement& get(const char* sql)
    {
        // Asking again for the same text resets the statement handed out before, so a caller
        // finishes with its rows first. Statements of different texts can be in use side by side.
        auto& kept = kept_[sql];
        if (!kept) kept = std::make_unique<Statement>(db_, sql);
        kept->restart();
        return *kept;
    }

private:
    sqlite3* db_;
    std::map<std::string, std::unique_ptr<Statement>> kept_;
};

namespace {

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Leaves `result` alone on failure. A newly created database answers 0, which makes every
// migration run.
int userVersion(sqlite3* db, int& result)
{
    Statement query(db, "PRAGMA user_version");
    if (!query.ok()) return sqlite3_errcode(db);
    if (!query.nextRow()) return sqlite3_errcode(db);
    result = static_cast<int>(query.integer(0));
    return SQLITE_OK;
}

bool isDamage(int code)
{
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

SqlitePlayRecordStore::SqlitePlayRecordStore(std::string path, Log log, Opening opening)
    : path_(std::move(path)), log_(std::move(log))
{
    if (opening == Opening::InBackground) {
        writer_ = std::thread([this] {
            open();
            markOpened();
            // Without a database the thread ends here, and enqueue() then commits each record on
            // the caller's thread.
            if (db_) writerLoop();
        });
        return;
    }
    open();
    markOpened();
    if (db_) writer_ = std::thread([this] { writerLoop(); });
}

SqlitePlayRecordStore::~SqlitePlayRecordStore()
{
    {
        // Set under the lock, so the writer cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
    // The writer may stop with records still queued; they are committed here, after the join and
    // before the connection closes.
    commitQueued();
    closeDatabase();
}

void SqlitePlayRecordStore::markOpened()
{
    {
        std::lock_guard lock(queueMutex_);
        opened_ = true;
    }
    openedChanged_.notify_all();
}

// Blocks while a background opening runs. Taking queueMutex_ also makes the db_ written before
// markOpened() visible to the caller.
void SqlitePlayRecordStore::waitUntilOpen() const
{
    std::unique_lock lock(queueMutex_);
    openedChanged_.wait(lock, [this] { return opened_; });
}

bool SqlitePlayRecordStore::onDisk() const
{
    waitUntilOpen();
    return db_ != nullptr;
}

void SqlitePlayRecordStore::open()
{
    std::error_code ignored;
    fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ignored);

    std::string problem;
    bool damaged = false;
    if (tryOpen(problem, damaged)) return;
    if (damaged) {
        // The file and what its journal holds go aside together; the shared-memory index is rebuilt from them.
        StoreResult aside = FileSettingsStore(path_).setAside();
        if (aside.done) {
            // The journal must carry the moved file's new name to stay paired with it, and must be
            // gone from the old path before a fresh database is made there. A missing journal is
            // no error.
            fs::rename(path_ + "-wal", aside.detail + "-wal", ignored);
            fs::remove(path_ + "-shm", ignored);
            if (log_) log_("record of play " + path_ + " is damaged; set aside as " + aside.detail + ", starting afresh");
            if (tryOpen(problem, damaged)) return;
        } else {
            problem = "is damaged and could not be set aside (" + aside.detail + ")";
        }
    }
    if (log_) log_("record of play " + path_ + " " + problem + "; the records live in memory for this run");
}

bool SqlitePlayRecordStore::tryOpen(std::string& problem, bool& damaged)
{
    closeDatabase();
    damaged = false;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_FULLMUTEX;
    int code = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    // The message belongs to the connection, so it is read before closing. A failed open can still
    // leave a handle to close; when there is none, the text comes from the code alone.
    auto fail = [&](int error) {
        problem = std::string("cannot be used: ") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(error));
        damaged = isDamage(error);
        closeDatabase();
        return false;
    };
    if (code != SQLITE_OK) return fail(code);
    // A lock held by another connection is waited on for up to two seconds before a statement
    // fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_extended_result_codes(db_, 1);

    int version = 0;
    // SQLite opens files lazily, so a file that is no database is typically found out by this
    // first read, not by sqlite3_open_v2.
    if (int error = userVersion(db_, version); error != SQLITE_OK) return fail(error);
    // `damaged` stays false here, so open() leaves the newer file where it is and this run's
    // records go to memory.
    if (version > kSchemaVersion) {
        problem = "was written by a later version (schema " + std::to_string(version) + ")";
        closeDatabase();
        return false;
    }
    // Pages that the header does not show as damaged may be: looked at once as the run starts.
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.ok() || !check.nextRow()) return fail(sqlite3_errcode(db_));
        // A sound database gives the single row "ok"; otherwise the rows describe problems, and
        // the first one goes into the log line.
        if (check.text(0) != "ok") {
            problem = "is damaged: " + check.text(0);
            damaged = true;
            closeDatabase();
            return false;
        }
    }
    // WAL: a commit is an append; NORMAL: a kill of the program never loses a commit,
    // only a power cut may lose the last ones.
    if (!exec(db_, "PRAGMA journal_mode=WAL") || !exec(db_, "PRAGMA synchronous=NORMAL"))
        return fail(sqlite3_errcode(db_));
    // Starts at the version found: a database at 1 runs only kMigrations[1], one at 2 runs none.
    // The version number changes in the same transaction as the tables, so a kill between or
    // within steps leaves a database that the next start can carry on from.
    for (int step = version; step < kSchemaVersion; ++step) {
        std::string sql = std::string("BEGIN;") + kMigrations[step] + "PRAGMA user_version=" + std::to_string(step + 1) +
                          ";COMMIT;";
        if (!exec(db_, sql.c_str())) {
            // Read before the rollback, which would replace the connection's error code.
            int error = sqlite3_errcode(db_);
            exec(db_, "ROLLBACK");
            return fail(error);
        }
    }
    statements_ = std::make_unique<Statements>(db_);
    return true;
}

void SqlitePlayRecordStore::closeDatabase()
{
    // The kept statements are finalized before their connection goes. sqlite3_close_v2 also copes
    // with one still alive, such as the quick_check statement when tryOpen() closes from inside
    // its block.
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePlayRecordStore::enqueue(Change change)
{
    bool first = false;
    bool inMemory = false;
    std::string problem;
    {
        std::lock_guard lock(queueMutex_);
        inMemory = opened_ && !db_;
        // Only the record that finds the queue empty wakes the writer; later ones join the batch
        // already on its way.
        first = queue_.empty();
        queue_.push_back(std::move(change));
        problem.swap(writeProblem_);
    }
    // In memory a record is kept at once, after any queued while the database was opening.
    if (inMemory) commitQueued();
    else if (first) wake_.notify_one();
    // Called with no lock held, so a slow log does not hold up the writer.
    if (!problem.empty() && log_) log_(problem);
}

// Wakes with the first record queued, lets more come for a moment, and commits them together.
void SqlitePlayRecordStore::writerLoop()
{
    const auto batch = std::chrono::duration<double>(kCommitSeconds);
    std::unique_lock lock(queueMutex_);
    while (!stopping_) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        // Only stopping cuts this wait short. With a first record at 0 s, one added at 0.1 s
        // shares the commit at about 0.25 s.
        wake_.wait_for(lock, batch, [this] { return stopping_; });
        // commitQueued() takes queueMutex_ itself, and adds must get through while the disk is
        // busy.
        lock.unlock();
        commitQueued();
        lock.lock();
    }
}

void SqlitePlayRecordStore::commitQueued() const
{
    waitUntilOpen();
    // Held from before the swap until the batch is written: batches keep their order, and a reader
    // that finds the queue empty knows the earlier batch has been dealt with.
    std::lock_guard dbLock(dbMutex_);
    std::deque<Change> changes;
    {
        std::lock_guard lock(queueMutex_);
        changes.swap(queue_);
    }
    if (changes.empty()) return;
    if (!db_) {
        for (const Change& change : changes) write(change);
        return;
    }
    exec(db_, "BEGIN");
    for (const Change& change : changes) write(change);
    if (!exec(db_, "COMMIT")) {
        std::string problem = std::string("record of play could not be written: ") + sqlite3_errmsg(db_);
        exec(db_, "ROLLBACK");
        // Told on the frame's thread, with the next record.
        std::lock_guard lock(queueMutex_);
        writeProblem_ = std::move(problem);
    }
}

// Runs under the dbMutex_ that commitQueued() holds, which guards the shared statements. `if
// constexpr` is needed because each branch compiles only for its own record type.
void SqlitePlayRecordStore::write(const Change& change) const
{
    if (!db_) {
        auto& memory = memory_;
        std::visit([&](const auto& record) {
            using T = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<T, AnswerRecord>) memory.addAnswer(record);
            if constexpr (std::is_same_v<T, SyllableRunRecord>) memory.addSyllableRun(record);
            if constexpr (std::is_same_v<T, ScreenVisitRecord>) memory.addVisit(record);
            if constexpr (std::is_same_v<T, VisitExtension>) memory.extendVisit(record.visit);
            if constexpr (std::is_same_v<T, PracticeBox>) memory.putPracticeBox(record);
        }, change);
        return;
    }
    std::visit([&](const auto& r) {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, AnswerRecord>) {
            Statement& insert = statements_->get("INSERT INTO answers(game, level, item, right, seconds, at) VALUES(?,?,?,?,?,?)");
            insert.bind(1, r.game).bind(2, std::int64_t{r.level}).bind(3, r.item).bind(4, std::int64_t{r.right});
            insert.bind(5, r.seconds).bind(6, r.when).run();
        } else if constexpr (std::is_same_v<T, SyllableRunRecord>) {
            Statement& insert = statements_->get("INSERT INTO syllable_runs(consonant, mode, reached, at) VALUES(?,?,?,?)");
            insert.bind(1, r.consonant).bind(2, r.mode).bind(3, std::int64_t{r.reached}).bind(4, r.when).run();
        } else if constexpr (std::is_same_v<T, ScreenVisitRecord>) {
            Statement& insert = statements_->get("INSERT INTO visits(screen, start, seconds) VALUES(?,?,?)");
            insert.bind(1, r.screen).bind(2, r.start).bind(3, r.seconds).run();
        } else if constexpr (std::is_same_v<T, VisitExtension>) {
            Statement& update = statements_->get("UPDATE visits SET seconds = ? WHERE screen = ? AND start = ?");
            update.bind(1, r.visit.seconds).bind(2, r.visit.screen).bind(3, r.visit.start).run();
            // No row matched, for instance because eraseAll() ran after the visit began, so the
            // visit is inserted with its full length.
            if (sqlite3_changes(db_) == 0) {
                Statement& insert = statements_->get("INSERT INTO visits(screen, start, seconds) VALUES(?,?,?)");
                insert.bind(1, r.visit.screen).bind(2, r.visit.start).bind(3, r.visit.seconds).run();
            }
        } else if constexpr (std::is_same_v<T, PracticeBox>) {
            // A second put for the same game and item updates the row in place and keeps its
            // rowid, so practiceBoxes() lists boxes in the order they were first put.
            Statement& upsert = statements_->get(
                             "INSERT INTO practice_boxes(game, item, box, last_asked) VALUES(?,?,?,?)"
                             " ON CONFLICT(game, item) DO UPDATE SET box = excluded.box, last_asked = excluded.last_asked");
            upsert.bind(1, r.game).bind(2, r.item).bind(3, std::int64_t{r.box}).bind(4, std::int64_t{r.lastAsked}).run();
        }
    }, change);
}

PlayRecords SqlitePlayRecordStore::recordsSince(WallMillis since) const
{
    // Called before dbMutex_ is locked below, since it locks that non-recursive mutex itself.
    commitQueued();
    if (!db_) return memory_.recordsSince(since);
    std::lock_guard dbLock(dbMutex_);
    PlayRecords records;
    // `since` is inclusive, and rowid keeps records of the same millisecond in the order they were
    // written.
    Statement& answers = statements_->get("SELECT game, level, item, right, seconds, at FROM answers WHERE at >= ? ORDER BY at, rowid");
    answers.bind(1, since);
    while (answers.nextRow())
        records.answers.push_back({answers.text(0), static_cast<int>(answers.integer(1)), answers.text(2),
                                   answers.integer(3) != 0, answers.real(4), answers.integer(5)});
    Statement& runs = statements_->get("SELECT consonant, mode, reached, at FROM syllable_runs WHERE at >= ? ORDER BY at, rowid");
    runs.bind(1, since);
    while (runs.nextRow())
        records.syllableRuns.push_back({runs.text(0), runs.text(1), static_cast<int>(runs.integer(2)), runs.integer(3)});
    // Visits are chosen by their start, so one begun before `since` is left out even if it lasted
    // beyond it.
    Statement& visits = statements_->get("SELECT screen, start, seconds FROM visits WHERE start >= ? ORDER BY start, rowid");
    visits.bind(1, since);
    while (visits.nextRow()) records.visits.push_back({visits.text(0), visits.integer(1), visits.real(2)});
    return records;
}

std::vector<PracticeBox> SqlitePlayRecordStore::practiceBoxes(const std::string& game) const
{
    commitQueued();
    if (!db_) return memory_.practiceBoxes(game);
    std::lock_guard dbLock(dbMutex_);
    std::vector<PracticeBox> boxes;
    Statement& query = statements_->get("SELECT item, box, last_asked FROM practice_boxes WHERE game = ? ORDER BY rowid");
    query.bind(1, game);
    while (query.nextRow())
        boxes.push_back({game, query.text(0), static_cast<int>(query.integer(1)), static_cast<long>(query.integer(2))});
    return boxes;
}

void SqlitePlayRecordStore::eraseAll()
{
    // Queued records are written first so that they are deleted too; left in the queue, they would
    // reappear with the next commit.
    commitQueued();
    if (!db_) {
        memory_.eraseAll();
        return;
    }
    std::lock_guard dbLock(dbMutex_);
    exec(db_, "BEGIN; DELETE FROM answers; DELETE FROM syllable_runs; DELETE FROM visits; DELETE FROM practice_boxes;"
              "COMMIT;");
}

void SqlitePlayRecordStore::flush() { commitQueued(); }

std::string recordsPathBeside(const std::string& settingsPath)
{
    // A bare "settings.json" has an empty parent, which gives the relative path "records.sqlite".
    fs::path folder = fs::path(settingsPath).parent_path();
    return (folder / "records.sqlite").string();
}

}  // namespace chitayka
