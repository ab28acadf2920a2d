// Figures of the parents' screen with a year of a child's play in its records (some
// 50,000 answers): the screen loaded and its pictures worked out and laid out for the
// first frame a parent sees past the gate; and the summary of the records alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "parents/parents_script.hpp"
#include "parents/play_summary.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/services/settings.hpp"
#include "shell/constants.hpp"
#include "tests/support/year_of_play.hpp"

namespace chitayka::bench {
namespace {

constexpr WallMillis kNoon = 20527LL * 24 * 3600 * 1000 + 12LL * 3600 * 1000;

const PlayRecords& aYear()
{
    static const PlayRecords records = testing::yearOfPlay(kNoon);
    return records;
}

// One launch of the game on a record of play that holds a year.
struct ParentsLaunch {
    HeadlessBackend backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore settings;
    MemoryPlayRecordStore records;
    Engine engine{backend, settings, 1};

    ParentsLaunch()
    {
        testing::addAll(records, aYear());
        engine.usePlayRecords(records);
        engine.setWallStart(kNoon);
    }
};

void countRecords(benchmark::State& state)
{
    state.counters["answers"] = static_cast<double>(aYear().answers.size());
    state.counters["syllable_runs"] = static_cast<double>(aYear().syllableRuns.size());
    state.counters["visits"] = static_cast<double>(aYear().visits.size());
}

// From the layout read to the pictures filled and laid out in the first frame past
// the gate: what a parent waits for after the hold, with the screen's loading on top.
void openParentsScreenWithAYear(benchmark::State& state)
{
    std::unique_ptr<ParentsLaunch> launch;
    for (auto _ : state) {
        state.PauseTiming();
        launch.reset();
        launch = std::make_unique<ParentsLaunch>();
        state.ResumeTiming();
        if (!setUpGame(launch->engine, "Parents")) {
            state.SkipWithError("the parents' screen did not load");
            break;
        }
        auto* parents = dynamic_cast<ParentsScript*>(launch->engine.screens().controller());
        parents->showFigures();
        launch->engine.runFrame(1.0 / 60);
    }
    countRecords(state);
}
BENCHMARK(openParentsScreenWithAYear)->Unit(benchmark::kMillisecond);

// The pictures alone, on a screen already loaded: the records read, summarised and drawn.
void showParentsFiguresOfAYear(benchmark::State& state)
{
    ParentsLaunch launch;
    if (!setUpGame(launch.engine, "Parents")) {
        state.SkipWithError("the parents' screen did not load");
        return;
    }
    auto* parents = dynamic_cast<ParentsScript*>(launch.engine.screens().controller());
    double now = 0;
    for (auto _ : state) {
        parents->showFigures();
        launch.engine.runFrame(now += 1.0 / 60);
    }
    countRecords(state);
}
BENCHMARK(showParentsFiguresOfAYear)->Unit(benchmark::kMillisecond);

// The summary of a year's records, without a screen.
void summariseAYear(benchmark::State& state)
{
    SummaryRequest request{kNoon, 0, {"Letters", "FindWord", "ExcessWord", "MakeWord", "FindImage", "Taxi"},
                           Constants::consonants, {"Parents"}};
    for (auto _ : state) benchmark::DoNotOptimize(summarisePlay(aYear(), request));
    countRecords(state);
}
BENCHMARK(summariseAYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chitayka::bench
