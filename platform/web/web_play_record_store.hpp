#pragma once

#include <functional>
#include <string>

#include "platform/services/play_record.hpp"

namespace chitayka {

// The record of play in the browser: the page's IndexedDB database (web/records.js).
//
// The page reads the whole database before the game starts; this store keeps that
// copy in memory and answers every read from it, so nothing here waits on the page.
// Each change goes to the page at once as one small JSON object, and the page writes
// what came in one transaction within a second. A copy the game cannot read is set
// aside by the page beside the database, with a log line, and the game starts afresh.
class WebPlayRecordStore final : public PlayRecordStore {
public:
    using Log = std::function<void(const std::string&)>;
    // The schema of the rows this build reads and writes; the page's database carries it too.
    static constexpr int kSchemaVersion = 2;

    explicit WebPlayRecordStore(Log log);

    void addAnswer(const AnswerRecord& record) override;
    void addSyllableRun(const SyllableRunRecord& record) override;
    void addVisit(const ScreenVisitRecord& record) override;
    void extendVisit(const ScreenVisitRecord& record) override;
    PlayRecords recordsSince(WallMillis since) const override { return memory_.recordsSince(since); }
    std::vector<PracticeBox> practiceBoxes(const std::string& game) const override
    {
        return memory_.practiceBoxes(game);
    }
    void putPracticeBox(const PracticeBox& box) override;
    void eraseAll() override;
    void flush() override;

private:
    void load();
    Log log_;
    MemoryPlayRecordStore memory_;
};

}  // namespace chitayka
