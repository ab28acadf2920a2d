// The browser's menu beside the window's: how much of a processor core's main thread the
// built page takes in headless Chromium once the train has arrived (only the sun moves),
// over 15 s, at full speed and with the processor slowed 4x as a tablet's is. Chromium
// counts its main thread's busy time itself (the DevTools protocol's Performance.getMetrics,
// TaskDuration); the page is the browser build put together by tools/web-site.sh, served
// on this machine. Beside it, the processor time of the whole browser, every process of it,
// over the same span: what the compositor and the display do off the main thread.
// tests/web/menu-load.js drives it; without the browser build the row prints a dash.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.hpp"

namespace chitayka::bench {
namespace {

constexpr int kRuns = 3;
constexpr double kSampleSeconds = 15;  // as tests/web/menu-load.js samples
// Each run: a fresh browser, the page's background loading, the train's drive, the sample.
constexpr double kTimeoutSeconds = 120.0 * kRuns;

const std::filesystem::path kSource = CHITAYKA_SOURCE_DIR;

struct BrowserShare {
    double medianPercent = 0, lowest = 0, highest = 0, framesPerSecond = 0, medianGapMs = 0, p99GapMs = 0;
    double wholeBrowserPercent = 0, wholeLowest = 0, wholeHighest = 0;
};

// The line the script prints for one setting, read back; false when it printed none.
bool parseShare(const std::string& output, int slowdown, BrowserShare& share)
{
    std::string prefix = "browser menu, CPU slowed " + std::to_string(slowdown) + "x: ";
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        const std::string whole = "whole browser ";
        if (std::size_t at = line.find(whole); at != std::string::npos)
            std::sscanf(line.c_str() + at + whole.size(), "%lf %% of a core (lowest %lf, highest %lf)",
                        &share.wholeBrowserPercent, &share.wholeLowest, &share.wholeHighest);
        return std::sscanf(line.c_str() + prefix.size(),
                           "main thread %lf %% (lowest %lf, highest %lf), %lf frames a second, between frames median "
                           "%lf ms, 99th percentile %lf ms",
                           &share.medianPercent, &share.lowest, &share.highest, &share.framesPerSecond,
                           &share.medianGapMs, &share.p99GapMs) == 6;
    }
    return false;
}

void browserMenuMainThread(benchmark::State& state, int slowdown)
{
    for (auto _ : state) {
        if (!std::filesystem::exists(kSource / "build" / "web" / "index.html")) {
            state.SetLabel("-  (no browser build: cmake --preset web && cmake --build --preset web && "
                           "tools/web-site.sh build/web)");
            state.SetIterationTime(0);
            continue;
        }
        std::string script = (kSource / "tests" / "web" / "menu-load.js").string();
        ChildRun run = runChild("/usr/bin/env", {"node", script, std::to_string(kRuns), std::to_string(slowdown)},
                                "browser menu", kTimeoutSeconds);
        BrowserShare share;
        if (!run.exitedCleanly || !parseShare(run.errorOutput, slowdown, share)) {
            std::string why = run.errorOutput.empty() ? "node gave no figure" : run.errorOutput.substr(0, 400);
            state.SkipWithError(why.c_str());
            break;
        }
        // The time reported is the main thread's busy time over the 15 s sample.
        state.SetIterationTime(share.medianPercent / 100 * kSampleSeconds);
        state.counters["main_thread_percent"] = share.medianPercent;
        state.counters["lowest"] = share.lowest;
        state.counters["highest"] = share.highest;
        state.counters["frames_per_s"] = share.framesPerSecond;
        state.counters["gap_median_ms"] = share.medianGapMs;
        state.counters["gap_p99_ms"] = share.p99GapMs;
        state.counters["whole_browser_percent"] = share.wholeBrowserPercent;
    }
}
BENCHMARK_CAPTURE(browserMenuMainThread, fullSpeed, 1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(browserMenuMainThread, cpuSlowed4x, 4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chitayka::bench
