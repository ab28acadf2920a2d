#pragma once

#include <string>

#include "platform/services/play_record.hpp"

namespace chitayka {

class Engine;

// One game's answers for the record of play, one small call each: `asked` when a
// question shows, `answer` for each answer to it. An answer's seconds count from
// the question's showing.
class PlayLog {
public:
    explicit PlayLog(std::string game) : game_(std::move(game)) {}

    void asked(const Engine& engine, std::string item, int level = 0);
    // An answer to the question asked: right or wrong.
    void answer(Engine& engine, bool right) { answer(engine, item_, right); }
    // An answer about another item than the one asked (a puzzle of several words, a typed word).
    void answer(Engine& engine, const std::string& item, bool right);

    const std::string& item() const { return item_; }
    // True once the question asked has had a wrong answer.
    bool missed() const { return missed_; }

private:
    std::string game_;
    std::string item_;
    int level_ = 0;
    double shownAt_ = 0;
    bool missed_ = false;
};

// The syllable runs heard, one record a run: the consonant, the mode, how many
// syllables were heard. A run is written when the next one starts, when `end` is
// called, and at the latest when the log goes.
class SyllableRunLog {
public:
    SyllableRunLog() = default;
    SyllableRunLog(const SyllableRunLog&) = delete;
    SyllableRunLog& operator=(const SyllableRunLog&) = delete;
    ~SyllableRunLog() { end(); }

    // The syllable at `position` (from 0) of a run of `consonant` heard; position 0,
    // or another consonant or mode, starts a run of its own.
    void heard(Engine& engine, const std::string& consonant, const std::string& mode, int position);
    void end();

private:
    PlayRecordStore* store_ = nullptr;
    SyllableRunRecord run_;
};

}  // namespace chitayka
