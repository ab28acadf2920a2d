#pragma once

#include <string>

#include "platform/services/play_record.hpp"

namespace chitayka {

class Engine;

// The time spent on each screen, for the minutes played: the visit under way is
// written again about every second of play as it grows (so that a kill loses only
// its last second, or the time a still screen stood untouched), and for the last
// time when the next screen opens or the log goes.
class VisitLog {
public:
    VisitLog() = default;
    VisitLog(const VisitLog&) = delete;
    VisitLog& operator=(const VisitLog&) = delete;
    ~VisitLog() { write(); }

    static constexpr double kWriteSeconds = 1.0;

    void open(Engine& engine, const std::string& screen);
    // The visit now lasts until this moment of the engine's time.
    void extend(double now);
    // The same, written only when `seconds` have passed since it was last written.
    void extendEvery(double now, double seconds);

private:
    void write();
    PlayRecordStore* store_ = nullptr;
    ScreenVisitRecord visit_;
    double openedAt_ = 0;
    double writtenAt_ = 0;
};

}  // namespace chitayka
