// Figures for the engine's hot paths; goals are in the README, nothing here asserts.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"

namespace chitayka {
namespace {

struct Rig {
    HeadlessBackend backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore store;
    Engine engine{backend, store, 7};

    Node& canvas()
    {
        if (Node* c = engine.findRoot("Canvas")) return *c;
        auto root = std::make_unique<Node>("Canvas");
        root->add<Canvas>();
        return engine.addRoot(std::move(root));
    }
};

Node& addBox(Node& parent, int i)
{
    Node& n = parent.createChild("Box" + std::to_string(i));
    n.enableRect();
    n.rect().sizeDelta = {40, 40};
    n.rect().anchoredPosition = {static_cast<float>(i % 30) * 10.0f, static_cast<float>(i % 20) * 10.0f};
    return n;
}

void advanceTenThousandTweens(benchmark::State& state)
{
    Rig rig;
    Node& canvas = rig.canvas();
    for (int i = 0; i < 10000; ++i) {
        Node& box = addBox(canvas, i);
        rig.engine.tweens().localX(box, 500, 1e6f);
    }
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        rig.engine.tweens().advance(now);
    }
    state.counters["tweens"] = static_cast<double>(rig.engine.tweens().runningCount());
}
BENCHMARK(advanceTenThousandTweens)->Unit(benchmark::kMillisecond);

// A screen-like tree: panels of grids of cells, each with a picture and a label.
void layoutAndDisplayListOfTwoThousandNodes(benchmark::State& state)
{
    Rig rig;
    Node& canvas = rig.canvas();
    int count = 1;
    for (int p = 0; count < 2000; ++p) {
        Node& panel = addBox(canvas, p);
        panel.rect().sizeDelta = {600, 400};
        panel.add<PanelGroup>().alpha = 0.9f;
        panel.add<GridLayout>().cellSize = {50, 50};
        ++count;
        for (int c = 0; c < 49 && count < 2000; c += 2, count += 2) {
            Node& cell = addBox(panel, c);
            cell.add<Image>().picture = Picture{"ImagesLetter/кот"};
            Node& label = addBox(cell, 0);
            label.add<Text>().text = "кот";
        }
    }
    for (auto _ : state) {
        rig.engine.resolveLayout();
        DisplayList list = rig.engine.buildDisplayList();
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["nodes"] = count;
}
BENCHMARK(layoutAndDisplayListOfTwoThousandNodes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chitayka

BENCHMARK_MAIN();
