/*
 * Checks how frame durations become a median and a 99th percentile, and how a measuring run ends
 * itself with one printed line. Durations go in as seconds and the line gives milliseconds. The
 * summary is tested on fixed lists, while the report is fed frame by frame through runUntilReport
 * until it returns its line or the limit is reached.
 */
#include "platform/kit/frame_report.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace chitayka {
namespace {

// `count` frames of 1 ms, of which the last `slow` take 50 ms.
std::vector<double> framesWithSlowTail(int count, int slow)
{
    std::vector<double> seconds(static_cast<std::size_t>(count), 0.001);
    // slow must not exceed count, or the index would start below zero.
    for (int i = count - slow; i < count; ++i) seconds[static_cast<std::size_t>(i)] = 0.050;
    return seconds;
}

struct SummaryCase {
    const char* what;
    std::vector<double> seconds;
    double median;
    double p99;
};

TEST(FrameReport, MedianAndNearestRankPercentile)
{
    std::vector<double> oneToHundred;
    for (int i = 1; i <= 100; ++i) oneToHundred.push_back(i);
    // The nearest rank is 99% of the count, rounded up. For 300 frames that is the 297th in
    // ascending order: three slow frames fill places 298 to 300 and stay out of it, a fourth takes
    // place 297. For four values it is the 4th, the largest.
    const SummaryCase cases[] = {
        {"one frame", {0.004}, 0.004, 0.004},
        {"an even count takes the middle two", {4, 1, 3, 2}, 2.5, 4},
        {"p99 of 100 is the 99th, not the slowest", oneToHundred, 50.5, 99},
        {"3 slow frames in 300 stay above the 99th percentile", framesWithSlowTail(300, 3), 0.001, 0.001},
        {"a fourth slow frame reaches it", framesWithSlowTail(300, 4), 0.001, 0.050},
        {"nothing measured", {}, 0, 0},
    };
    for (const SummaryCase& c : cases) {
        FrameTimeSummary summary = summarizeFrameTimes(c.seconds);
        EXPECT_DOUBLE_EQ(summary.median, c.median) << c.what;
        EXPECT_DOUBLE_EQ(summary.p99, c.p99) << c.what;
    }
}

// Feeds frames until the report ends the run; the line and how many frames it took.
std::pair<std::optional<std::string>, int> runUntilReport(FrameReport report, int limit)
{
    // Only the first frame lasts a full second, so a report that wrongly counted it would show it
    // in its figures.
    for (int frame = 1; frame <= limit; ++frame)
        if (std::optional<std::string> line = report.afterFrame(frame == 1 ? 1.0 : 0.002)) return {line, frame};
    // The limit keeps a report that never ends from looping forever.
    return {std::nullopt, limit};
}

TEST(FrameReport, NormalRunNeverEndsOnItsOwn)
{
    FrameReport normal(FrameReport::Kind::None, 0, std::chrono::steady_clock::now());
    EXPECT_FALSE(normal.active());
    EXPECT_FALSE(runUntilReport(normal, 10000).first);
}

TEST(FrameReport, FrameTimesLeaveTheFirstFrameOutAndPrintTheFiguresInMilliseconds)
{
    auto [line, frames] = runUntilReport(FrameReport(FrameReport::Kind::FrameTimes, 5, std::chrono::steady_clock::now()), 100);
    ASSERT_TRUE(line);
    EXPECT_EQ(frames, 6) << "five measured frames after the first";
    // The slow first frame (1 s) would have shown as the p99.
    EXPECT_EQ(*line, "frames 5: median 2.00 ms, p99 2.00 ms");

    // The benchmark reads the line back with this pattern.
    int count = 0;
    double median = 0, p99 = 0;
    // sscanf returns how many fields it filled, so 3 means the count and both times were read.
    EXPECT_EQ(std::sscanf(line->c_str(), "frames %d: median %lf ms, p99 %lf ms", &count, &median, &p99), 3);
}

TEST(FrameReport, FirstFrameEndsTheRunWithTheTimeSinceTheStart)
{
    // Starting two seconds back separates the right answer, at least 2000 ms, from the 1000 ms
    // that the first frame's own duration would give. Only a lower bound can be checked, since
    // real time passes before the report.
    auto startedAt = std::chrono::steady_clock::now() - std::chrono::seconds(2);
    auto [line, frames] = runUntilReport(FrameReport(FrameReport::Kind::FirstFrame, 0, startedAt), 100);
    ASSERT_TRUE(line);
    EXPECT_EQ(frames, 1);
    double milliseconds = 0;
    ASSERT_EQ(std::sscanf(line->c_str(), "first frame presented after %lf ms", &milliseconds), 1) << *line;
    EXPECT_GE(milliseconds, 2000) << "counted from the start of the program, not from the first frame";
}

}  // namespace
}  // namespace chitayka
