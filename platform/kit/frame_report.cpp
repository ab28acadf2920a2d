#include "platform/kit/frame_report.hpp"

#include <algorithm>
#include <cstdio>

namespace chitayka {

namespace {

std::string milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds * 1000);
    return text;
}

}  // namespace

FrameTimeSummary summarizeFrameTimes(std::vector<double> seconds)
{
    if (seconds.empty()) return {};
    std::sort(seconds.begin(), seconds.end());
    std::size_t n = seconds.size();
    double median = n % 2 == 1 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
    // The nearest rank, ceil(0.99 n), in whole numbers: 0.99 * 300 in floating point may land past 297.
    std::size_t rank = (99 * n + 99) / 100;
    return {median, seconds[rank - 1]};
}

FrameReport::FrameReport(Kind kind, int framesWanted, std::chrono::steady_clock::time_point startedAt)
    : kind_(kind), framesWanted_(std::max(1, framesWanted)), startedAt_(startedAt)
{
    if (kind_ == Kind::FrameTimes) frameSeconds_.reserve(static_cast<std::size_t>(framesWanted_));
}

std::optional<std::string> FrameReport::afterFrame(double seconds)
{
    if (kind_ == Kind::FirstFrame) {
        std::chrono::duration<double> sinceStart = std::chrono::steady_clock::now() - startedAt_;
        return "first frame presented after " + milliseconds(sinceStart.count()) + " ms";
    }
    if (kind_ != Kind::FrameTimes) return std::nullopt;
    // The first frame decodes every picture and lays out every label: it belongs to the
    // start of the program, not to the frames a child sees afterwards.
    if (!sawFirstFrame_) {
        sawFirstFrame_ = true;
        return std::nullopt;
    }
    frameSeconds_.push_back(seconds);
    if (static_cast<int>(frameSeconds_.size()) < framesWanted_) return std::nullopt;
    FrameTimeSummary summary = summarizeFrameTimes(frameSeconds_);
    return "frames " + std::to_string(frameSeconds_.size()) + ": median " + milliseconds(summary.median) +
           " ms, p99 " + milliseconds(summary.p99) + " ms";
}

}  // namespace chitayka
