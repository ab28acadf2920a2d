#pragma once
// The record of play: what the child answered and heard, kept on the device only,
// for the parents' screen and for practice that comes back to what was hard.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chitayka {

// Wall-clock time in milliseconds since 1970 (UTC). Records carry real time, not the
// engine's clock, so that a parent sees the right days.
using WallMillis = std::int64_t;

// One answer in a game: a tap on a picture, a word checked, a word typed.
struct AnswerRecord {
    std::string game;    // the screen's name: "FindImage", "ExcessWord", "MakeWord", "FindWord", "Taxi"
    int level = 0;       // the game's level as the child chose it (0 where a game has none)
    std::string item;    // what was asked: the word, the syllable or the picture's name
    bool right = false;
    double seconds = 0;  // from the question shown to the answer
    WallMillis when = 0;
    bool operator==(const AnswerRecord&) const = default;
};

// One run of the syllable player heard: a consonant's syllables read out.
struct SyllableRunRecord {
    std::string consonant;  // "б"
    std::string mode;       // the board's mode, as the game names it
    int reached = 0;        // how many syllables of the run were heard
    WallMillis when = 0;
    bool operator==(const SyllableRunRecord&) const = default;
};

// Time spent on one screen, for the minutes played per day.
struct ScreenVisitRecord {
    std::string screen;
    WallMillis start = 0;
    double seconds = 0;
    bool operator==(const ScreenVisitRecord&) const = default;
};

// Where an item stands in the practice schedule (a Leitner box; 0 = just missed).
struct PracticeBox {
    std::string game;
    std::string item;
    int box = 0;
    long lastAsked = 0;  // the game's own question counter when it was last asked
    bool operator==(const PracticeBox&) const = default;
};

// Everything stored, oldest first, for a summary or an export.
struct PlayRecords {
    std::vector<AnswerRecord> answers;
    std::vector<SyllableRunRecord> syllableRuns;
    std::vector<ScreenVisitRecord> visits;
};

// The store of play records: SQLite on the desktop, IndexedDB in the browser,
// memory in tests. Adding never waits on the disk within a frame; a backend batches
// its writes off the frame.
class PlayRecordStore {
public:
    virtual ~PlayRecordStore() = default;

    virtual void addAnswer(const AnswerRecord& record) = 0;
    virtual void addSyllableRun(const SyllableRunRecord& record) = 0;
    virtual void addVisit(const ScreenVisitRecord& record) = 0;
    // A visit still under way, written again as it grows so that a kill loses only its
    // last moment: the visit of the same screen and start now lasts `record.seconds`.
    // It replaces the one kept, or is added when none is. A store that cannot replace
    // adds it.
    virtual void extendVisit(const ScreenVisitRecord& record) { addVisit(record); }

    // Every record from `since` on (inclusive), oldest first.
    virtual PlayRecords recordsSince(WallMillis since) const = 0;

    virtual std::vector<PracticeBox> practiceBoxes(const std::string& game) const = 0;
    virtual void putPracticeBox(const PracticeBox& box) = 0;

    // Erases every record and every practice box.
    virtual void eraseAll() = 0;
    // Makes what was added so far durable (a backend may do it on its own, too).
    virtual void flush() = 0;
};

// Keeps the records in memory: for tests, and for a run whose database cannot be used.
class MemoryPlayRecordStore final : public PlayRecordStore {
public:
    void addAnswer(const AnswerRecord& record) override { records_.answers.push_back(record); }
    void addSyllableRun(const SyllableRunRecord& record) override { records_.syllableRuns.push_back(record); }
    void addVisit(const ScreenVisitRecord& record) override { records_.visits.push_back(record); }
    void extendVisit(const ScreenVisitRecord& record) override;
    PlayRecords recordsSince(WallMillis since) const override;
    std::vector<PracticeBox> practiceBoxes(const std::string& game) const override;
    void putPracticeBox(const PracticeBox& box) override;
    void eraseAll() override { records_ = {}, boxes_.clear(); }
    void flush() override {}

private:
    PlayRecords records_;
    std::vector<PracticeBox> boxes_;
};

}  // namespace chitayka
