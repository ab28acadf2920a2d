// A frame of the find-word game's second level without a window, while the child
// carries a word part across the twelve slots: the update (the drag's moves
// included), the layout and the draw list. Drawing is left out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/game_setup.hpp"
#include "games/wordgames/findword/find_word_script.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/services/settings.hpp"

namespace chitayka::bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

struct Level2Drag {
    HeadlessBackend backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore store;
    Engine engine{backend, store, 1};
    double now = 0;

    void frame()
    {
        now += kFrameSeconds;
        engine.runFrame(now);
    }
    void pointer(PointerEvent::Type type, Vec2 at)
    {
        engine.queuePointer({type, at});
        frame();
    }

    // Level 2 open and settled, and the first part picked up: true when it is held.
    bool start()
    {
        if (!setUpGame(engine, "FindWord")) return false;
        frame();
        auto* game = dynamic_cast<FindWordScript*>(engine.screens().controller());
        if (!game || !game->level2Button || !game->slotParentLevel2) return false;
        Vec2 button = engine.input().screenPointOf(game->level2Button->node());
        pointer(PointerEvent::Type::Down, button);
        pointer(PointerEvent::Type::Up, button);
        for (int i = 0; i < 150; ++i) frame();
        Node* slot = game->slotParentLevel2->child(0);
        if (!slot || slot->childCount() < 2) return false;
        Vec2 tile = engine.input().screenPointOf(*slot->child(1));
        pointer(PointerEvent::Type::Down, tile);
        pointer(PointerEvent::Type::Move, tile + Vec2{40, 0});
        return engine.input().isDragging();
    }
};

void findWordLevel2FrameWhileATileIsCarried(benchmark::State& state)
{
    Level2Drag run;
    if (!run.start()) {
        state.SkipWithError("level 2 of the find-word game did not open with a part held");
        return;
    }
    // The finger circles over the board, one move a frame.
    int step = 0;
    for (auto _ : state) {
        float angle = static_cast<float>(step++) * 0.05f;
        Vec2 at{640 + 360 * std::cos(angle), 460 + 220 * std::sin(angle)};
        run.engine.queuePointer({PointerEvent::Type::Move, run.engine.viewport().toScreen(at)});
        run.frame();
    }
    if (!run.engine.input().isDragging()) state.SkipWithError("the part was let go");
    state.counters["draw_items"] = static_cast<double>(run.backend.lastFrame().items.size());
}
BENCHMARK(findWordLevel2FrameWhileATileIsCarried)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chitayka::bench
