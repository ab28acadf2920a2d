// Figures of the menu without a window: loading it from its packaged layout, and one
// frame of it in virtual time while the train drives in and the sun's rays turn.
// A frame here is the update, the layout and the draw list; drawing is left out
// (the headless backend only keeps the list).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/services/settings.hpp"

namespace chitayka::bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// The first drive takes seven seconds; the menu starts afresh before the train stops.
constexpr double kDrivingUntilSeconds = 6.5;

// One launch of the game on the menu, without a window; its frames draw only what
// changed, as the window's do.
struct MenuLaunch {
    HeadlessBackend backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore store;
    Engine engine{backend, store, 1};

    MenuLaunch() { engine.setDrawOnlyChanges(true); }

    std::string logText() const
    {
        std::string text;
        for (const std::string& line : backend.logs()) text += line + "; ";
        return text;
    }
};

int nodesBelow(const Node& node)
{
    int count = 1;
    for (const auto& child : node.children()) count += nodesBelow(*child);
    return count;
}

int nodesOf(const Engine& engine)
{
    int count = 0;
    for (const auto& root : engine.roots()) count += nodesBelow(*root);
    return count;
}

// From reading the layout file to the menu's behaviours started, as at every launch:
// the game's classes are registered on a fresh engine and the menu loaded.
void loadMenuScreen(benchmark::State& state)
{
    std::unique_ptr<MenuLaunch> launch;
    for (auto _ : state) {
        state.PauseTiming();
        launch.reset();
        launch = std::make_unique<MenuLaunch>();
        state.ResumeTiming();
        if (!setUpGame(launch->engine, "Menu")) {
            state.SkipWithError(("the menu did not load: " + launch->logText()).c_str());
            break;
        }
    }
    if (launch) state.counters["nodes"] = nodesOf(launch->engine);
}
BENCHMARK(loadMenuScreen)->Unit(benchmark::kMillisecond);

void menuFrameWhileTrainDrives(benchmark::State& state)
{
    std::unique_ptr<MenuLaunch> launch;
    double now = 0;
    auto relaunch = [&launch, &now] {
        launch.reset();
        launch = std::make_unique<MenuLaunch>();
        now = 0;
        return setUpGame(launch->engine, "Menu");
    };
    if (!relaunch()) {
        state.SkipWithError(("the menu did not load: " + launch->logText()).c_str());
        return;
    }
    for (auto _ : state) {
        if (now >= kDrivingUntilSeconds) {
            state.PauseTiming();
            relaunch();
            state.ResumeTiming();
        }
        now += kFrameSeconds;
        launch->engine.runFrame(now);
    }
    state.counters["draw_items"] = static_cast<double>(launch->backend.lastFrame().items.size());
    state.counters["tweens"] = static_cast<double>(launch->engine.tweens().runningCount());
    state.counters["nodes"] = nodesOf(launch->engine);
}
BENCHMARK(menuFrameWhileTrainDrives)->Unit(benchmark::kMicrosecond);

// A frame of the menu once the train has arrived and only the sun's rays move, with the
// caches emptied before each: between its frames the real game sleeps and then finds its
// tree cold, so this comes nearer to what a frame costs it than a loop that keeps it all cached.
void menuFrameAfterArrivalFromColdCaches(benchmark::State& state)
{
    constexpr double kArrivedAfterSeconds = 10;
    constexpr std::size_t kMoreThanTheCaches = std::size_t{64} << 20;
    MenuLaunch launch;
    if (!setUpGame(launch.engine, "Menu")) {
        state.SkipWithError(("the menu did not load: " + launch.logText()).c_str());
        return;
    }
    double now = 0;
    while (now < kArrivedAfterSeconds) launch.engine.runFrame(now += kFrameSeconds);
    std::vector<char> elsewhere(kMoreThanTheCaches);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < elsewhere.size(); i += 64) ++elsewhere[i];
        benchmark::DoNotOptimize(elsewhere.data());
        state.ResumeTiming();
        launch.engine.runFrame(now += kFrameSeconds);
    }
    state.counters["draw_items"] = static_cast<double>(launch.backend.lastFrame().items.size());
    state.counters["nodes_visited"] = static_cast<double>(launch.engine.nodesVisitedLastFrame());
}
BENCHMARK(menuFrameAfterArrivalFromColdCaches)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
}  // namespace chitayka::bench
