// Figures of the real program in its window: how soon the first frame is on the
// screen, how long a frame of the menu takes, how much of a processor core the menu
// and the syllables board take while a child looks at them, and the most memory the
// program holds. Every run is a fresh process on the display that DISPLAY names, a
// virtual one in the README's command.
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
// A screen at rest is sampled this long, once what starts it has ended, in this many runs.
constexpr double kSampleSeconds = 15;
constexpr int kRestingRuns = 3;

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
std::string failureOf(bool started, std::string output)
{
    if (!started) return std::string("could not start ") + CHITAYKA_BINARY;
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

// A run as a player starts it: no flags but the settings file, which stays the benchmark's own.
std::vector<std::string> plainRunArguments(const ScratchSettings& settings, std::vector<std::string> more)
{
    std::vector<std::string> arguments{"--settings", settings.path()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

struct ColdStarts {
    double medianSeconds = 0;          // from the start of the process, as seen from outside
    double medianSecondsFromMain = 0;  // as the program itself counts it
    long peakResidentKiB = 0;
};

std::optional<ColdStarts> startRepeatedly(const std::string& program, const std::vector<std::string>& arguments,
                                          std::string& failure)
{
    std::vector<double> outside, fromMain;
    ColdStarts starts;
    for (int i = 0; i < kColdStarts; ++i) {
        ChildRun run = runChild(program, arguments, kFirstFrameLine, kTimeoutSeconds);
        double milliseconds = 0;
        if (!run.exitedCleanly || run.secondsToLine < 0 ||
            std::sscanf(run.watchedLine.c_str(), "first frame presented after %lf ms", &milliseconds) != 1) {
            failure = failureOf(run.started, run.errorOutput);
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

void reportColdStarts(benchmark::State& state, const std::string& program, const std::vector<std::string>& arguments)
{
    for (auto _ : state) {
        std::string failure;
        std::optional<ColdStarts> starts = startRepeatedly(program, arguments, failure);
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

// The time reported is the median of five cold starts, each in a fresh process, to the
// moment the program says its first frame is presented (the menu, fresh settings).
void coldStartToFirstFrame(benchmark::State& state, std::string renderer)
{
    if (!hasDisplay(state)) return;
    ScratchSettings settings;
    std::vector<std::string> more{"--first-frame-report"};
    if (!renderer.empty()) more.insert(more.end(), {"--renderer", renderer});
    reportColdStarts(state, CHITAYKA_BINARY, measuredRunArguments(settings, more));
}
BENCHMARK_CAPTURE(coldStartToFirstFrame, defaultRenderer, std::string())
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The accelerated renderer, whatever it draws with: on a virtual display, Mesa's llvmpipe.
BENCHMARK_CAPTURE(coldStartToFirstFrame, acceleratedRenderer, std::string("accelerated"))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The yardstick for the game's first frame: a window of SDL2 that has nothing of the game
// in it, filled once and presented, at the same size on the same display.
void bareWindowToFirstFrame(benchmark::State& state)
{
    if (!hasDisplay(state)) return;
    reportColdStarts(state, BARE_WINDOW_BINARY, {"--first-frame-report"});
}
BENCHMARK(bareWindowToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The time reported is the median frame: its update, layout, drawing what changed and
// presenting it, without the wait for the display or the next frame. The peak memory is
// that of the whole run.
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
            state.SkipWithError(failureOf(run.started, run.errorOutput).c_str());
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

// The share of one processor core that the program takes, all its threads together, over
// 15 s of a screen that a child only looks at: the menu once the train has arrived (its
// first drive takes seven seconds; only the sun moves then), the syllables board once it
// is up. The program runs as a player starts it, with the renderer it picks itself. Each
// figure is the median of three fresh runs, as other work on a shared machine can make
// one run dearer; the lowest and highest are given beside it. The time reported is the
// processor time of the median sample; the peak memory is the most of the three runs.
void reportRestingShare(benchmark::State& state, const std::string& program, const std::vector<std::string>& arguments,
                        double settleSeconds)
{
    for (auto _ : state) {
        std::vector<double> shares, cpuSeconds;
        long peakKiB = 0;
        bool quitCleanly = true;
        for (int i = 0; i < kRestingRuns; ++i) {
            SampledRun run = runAndSample(program, arguments, settleSeconds, kSampleSeconds);
            if (!run.sampled) {
                state.SkipWithError(failureOf(run.started, run.errorOutput).c_str());
                return;
            }
            shares.push_back(100 * run.cpuSeconds / run.sampleSeconds);
            cpuSeconds.push_back(run.cpuSeconds);
            peakKiB = std::max(peakKiB, run.peakResidentKiB);
            quitCleanly = quitCleanly && run.exitedCleanly;
        }
        state.SetIterationTime(median(cpuSeconds));
        state.counters["core_percent"] = median(shares);
        state.counters["lowest"] = *std::min_element(shares.begin(), shares.end());
        state.counters["highest"] = *std::max_element(shares.begin(), shares.end());
        state.counters["peak_MB"] = megabytes(peakKiB);
        state.counters["quit_cleanly"] = quitCleanly ? 1 : 0;
    }
}

void cpuShareAtRest(benchmark::State& state, std::string screen, double settleSeconds)
{
    if (!hasDisplay(state)) return;
    ScratchSettings settings;
    std::vector<std::string> more;
    if (screen != "Menu") more = {"--screen", screen};
    reportRestingShare(state, CHITAYKA_BINARY, plainRunArguments(settings, more), settleSeconds);
}
BENCHMARK_CAPTURE(cpuShareAtRest, menuAfterTheTrainArrived, std::string("Menu"), 9.0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cpuShareAtRest, syllablesBoard, std::string("Letters"), 4.0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The yardstick for the menu's share: a window of SDL2 with nothing of the game in it
// that paints a square 30 times a second and presents just that, as the menu presents
// its turning sun. One pixel: what the beat costs with next to nothing drawn; 256 pixels
// a side: about as many pixels as the sun's changes cover (some 65,000).
void bareWindowPaintingASquare(benchmark::State& state, int side)
{
    if (!hasDisplay(state)) return;
    reportRestingShare(state, BARE_WINDOW_BINARY, {"--square", std::to_string(side)}, 2.0);
}
BENCHMARK_CAPTURE(bareWindowPaintingASquare, onePixel, 1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareWindowPaintingASquare, sunSized, 256)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chitayka::bench
