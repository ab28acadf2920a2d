#pragma once

#include <optional>
#include <string>
#include <vector>

#include <chrono>

namespace chitayka {

// The middle and the slow end of a run's frame times, in seconds.
struct FrameTimeSummary {
    double median = 0;
    double p99 = 0;  // nearest rank: 99 of 100 frames took this long or less
};
FrameTimeSummary summarizeFrameTimes(std::vector<double> seconds);

// A measured run of the window: the frames it records, when it ends, and the one
// line it prints at the end. A normal run records nothing and never ends here.
class FrameReport {
public:
    enum class Kind {
        None,
        FirstFrame,  // the time from `startedAt` to the first frame on the screen
        FrameTimes,  // the median and 99th percentile of `framesWanted` frames, each one drawn
    };
    FrameReport(Kind kind, int framesWanted, std::chrono::steady_clock::time_point startedAt);

    bool active() const { return kind_ != Kind::None; }
    // Called after each frame has been presented, with the seconds its work took.
    // Gives the report line once the run has seen enough frames.
    std::optional<std::string> afterFrame(double seconds);

private:
    Kind kind_;
    int framesWanted_;
    std::chrono::steady_clock::time_point startedAt_;
    bool sawFirstFrame_ = false;
    std::vector<double> frameSeconds_;
};

}  // namespace chitayka
