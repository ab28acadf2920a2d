// Figures of the real program in its window: how soon the first frame is on the
// screen, how long a frame of the menu takes with the software renderer, and the
// most memory the program holds. Every run is a fresh process on the display that
// DISPLAY names, a virtual one in the README's command.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.hpp"

namespace chitayka::bench {
namespace {

constexpr int kColdStarts = 5;
// Five seconds at 60 frames a second: the train is still driving in and the rays turn.
constexpr int kMeasuredFrames = 300;
constexpr double kTimeoutSeconds = 60;
constexpr const char* kFirstFrameLine = "first frame presented after ";
constexpr const char* kFramesLine = "frames ";

bool hasDisplay(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    state.SkipWithError("no display (DISPLAY is unset): run the benchmark under xvfb-run, as the README shows");
    return false;
}

// A settings file of the benchmark's own, so that measured runs leave the player's alone.
class ScratchSettings {
public:
    ScratchSettings()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "chitayka-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~ScratchSettings()
    {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

    std::string path() const { return (folder_ / "settings.json").string(); }

private:
    std::filesystem::path folder_;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double megabytes(long kibibytes) { return static_cast<double>(kibibytes) / 1024; }

// Why a run gave no figure: its last line on standard error says the most.
std::string failureOf(const ChildRun& run)
{
    if (!run.started) return std::string("could not start ") + CHITAYKA_BINARY;
    std::string output = run.errorOutput;
    while (!output.empty() && output.back() == '\n') output.pop_back();
    std::size_t lastBreak = output.rfind('\n');
    std::string last = lastBreak == std::string::npos ? output : output.substr(lastBreak + 1);
    return "chitayka gave no figure" + (last.empty() ? std::string() : ": " + last);
}

std::vector<std::string> measuredRunArguments(const ScratchSettings& settings, std::vector<std::string> more)
{
    std::vector<std::string> arguments{"--seed", "1", "--settings", settings.path(), "--window", "1280x800"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

struct ColdStarts {
    double medianSeconds = 0;          // from the start of the process, as seen from outside
    double medianSecondsFromMain = 0;  // as the program itself counts it
    long peakResidentKiB = 0;
};

std::optional<ColdStarts> startRepeatedly(const std::vector<std::string>& arguments, std::string& failure)
{
    std::vector<double> outside, fromMain;
    ColdStarts starts;
    for (int i = 0; i < kColdStarts; ++i) {
        ChildRun run = runChild(CHITAYKA_BINARY, arguments, kFirstFrameLine, kTimeoutSeconds);
        double milliseconds = 0;
        if (!run.exitedCleanly || run.secondsToLine < 0 ||
            std::sscanf(run.watchedLine.c_str(), "first frame presented after %lf ms", &milliseconds) != 1) {
            failure = failureOf(run);
            return std::nullopt;
        }
        outside.push_back(run.secondsToLine);
        fromMain.push_back(milliseconds / 1000);
        starts.peakResidentKiB = std::max(starts.peakResidentKiB, run.peakResidentKiB);
    }
    starts.medianSeconds = median(outside);
    starts.medianSecondsFromMain = median(fromMain);
    return starts;
}

// The time reported is the median of five cold starts, each in a fresh process, to the
// moment the program says its first frame is presented (the menu, fresh settings).
void coldStartToFirstFrame(benchmark::State& state, bool software)
{
    if (!hasDisplay(state)) return;
    ScratchSettings settings;
    std::vector<std::string> more{"--first-frame-report"};
    if (software) more.push_back("--software");
    std::vector<std::string> arguments = measuredRunArguments(settings, more);
    for (auto _ : state) {
        std::string failure;
        std::optional<ColdStarts> starts = startRepeatedly(arguments, failure);
        if (!starts) {
            state.SkipWithError(failure.c_str());
            break;
        }
        state.SetIterationTime(starts->medianSeconds);
        state.counters["first_frame_ms"] = starts->medianSeconds * 1000;
        state.counters["from_main_ms"] = starts->medianSecondsFromMain * 1000;
        state.counters["peak_MB"] = megabytes(starts->peakResidentKiB);
    }
}
BENCHMARK_CAPTURE(coldStartToFirstFrame, defaultRenderer, false)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(coldStartToFirstFrame, softwareRenderer, true)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The time reported is the median frame: its update, layout, drawing and presenting,
// without the wait for the next one. The peak memory is that of the whole run.
void frameWithSoftwareRenderer(benchmark::State& state, std::string screen)
{
    if (!hasDisplay(state)) return;
    ScratchSettings settings;
    std::vector<std::string> arguments = measuredRunArguments(
        settings, {"--software", "--screen", screen, "--frames", std::to_string(kMeasuredFrames)});
    for (auto _ : state) {
        ChildRun run = runChild(CHITAYKA_BINARY, arguments, kFramesLine, kTimeoutSeconds);
        int frames = 0;
        double medianMs = 0, p99Ms = 0;
        if (!run.exitedCleanly ||
            std::sscanf(run.watchedLine.c_str(), "frames %d: median %lf ms, p99 %lf ms", &frames, &medianMs, &p99Ms) != 3) {
            state.SkipWithError(failureOf(run).c_str());
            break;
        }
        state.SetIterationTime(medianMs / 1000);
        state.counters["median_ms"] = medianMs;
        state.counters["p99_ms"] = p99Ms;
        state.counters["frames"] = frames;
        state.counters["peak_MB"] = megabytes(run.peakResidentKiB);
    }
}
BENCHMARK_CAPTURE(frameWithSoftwareRenderer, menu, std::string("Menu"))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chitayka::bench
