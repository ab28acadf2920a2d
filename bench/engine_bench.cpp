// Figures for the engine's hot paths; goals are in the README, nothing here asserts.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/layout/layout_loader.hpp"

#include <nlohmann/json.hpp>

namespace chitayka {
namespace {

// Times three pieces of engine work without a window: advancing tweens, building a display list
// and loading a layout text. A benchmark first builds its own Rig and its input outside the timed
// loop, so that setup stays out of the figures. The first two hang their nodes under the rig's
// canvas, while the third hands generated JSON to a loader that uses the engine's resources.
struct Rig {
    HeadlessBackend backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore store;
    // Declared last because it is built from the backend and the store, and members are
    // constructed in order of declaration. The seed is fixed, so runs start alike.
    Engine engine{backend, store, 7};

    Node& canvas()
    {
        // A second call finds the root made by the first, so a rig gets one canvas.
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
    // Spreads boxes over a 30 by 20 pattern: i = 45 lands at x 150, y 50. Positions repeat every
    // 60 boxes, so many overlap.
    n.rect().anchoredPosition = {static_cast<float>(i % 30) * 10.0f, static_cast<float>(i % 20) * 10.0f};
    return n;
}

void advanceTenThousandTweens(benchmark::State& state)
{
    Rig rig;
    Node& canvas = rig.canvas();
    for (int i = 0; i < 10000; ++i) {
        Node& box = addBox(canvas, i);
        // The 1e6 lies far beyond what the clock below reaches in steps of 1/60, so the tweens
        // keep running while they are measured.
        rig.engine.tweens().localX(box, 500, 1e6f);
    }
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        rig.engine.tweens().advance(now);
    }
    // Read after the loop, this shows how many tweens were still running at the end.
    state.counters["tweens"] = static_cast<double>(rig.engine.tweens().runningCount());
}
BENCHMARK(advanceTenThousandTweens)->Unit(benchmark::kMillisecond);

// A screen-like tree: panels of grids of cells, each with a picture and a label.
void layoutAndDisplayListOfTwoThousandNodes(benchmark::State& state)
{
    Rig rig;
    Node& canvas = rig.canvas();
    // Starts at 1 for the canvas.
    int count = 1;
    for (int p = 0; count < 2000; ++p) {
        Node& panel = addBox(canvas, p);
        panel.rect().sizeDelta = {600, 400};
        panel.add<PanelGroup>().alpha = 0.9f;
        panel.add<GridLayout>().cellSize = {50, 50};
        ++count;
        // A step adds a cell and its label, so both counters go up by two, and a full panel holds
        // 25 cells. The limit is tested before the pair is added, so the total ends at 2001.
        for (int c = 0; c < 49 && count < 2000; c += 2, count += 2) {
            Node& cell = addBox(panel, c);
            cell.add<Image>().picture = Picture{"ImagesLetter/кот"};
            Node& label = addBox(cell, 0);
            label.add<Text>().text = "кот";
        }
    }
    for (auto _ : state) {
        const DisplayList& list = rig.engine.buildDisplayList();  // laid out as it is built
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["nodes"] = count;
}
BENCHMARK(layoutAndDisplayListOfTwoThousandNodes)->Unit(benchmark::kMillisecond);

// A layout text of `count` nodes: rows of labelled buttons with pictures.
std::string layoutOfNodes(int count)
{
    using nlohmann::json;
    json rows = json::array();
    int made = 1;
    for (int r = 0; made < count; ++r) {
        // Component lists use json::array explicitly, since a bare list of key and value pairs
        // would become an object.
        json row = {{"name", "Row" + std::to_string(r)},
                    {"rect", {{"size", {1200, 100}}}},
                    {"components", json::array({{{"type", "GridLayout"}, {"cellSize", {90, 90}}}})},
                    {"children", json::array()}};
        ++made;
        // A full row makes 25 nodes: itself and 12 cells with a label each. Asked for 500, the
        // loops make 20 rows and 501 nodes, canvas included.
        for (int c = 0; c < 12 && made < count; ++c, made += 2) {
            row["children"].push_back(
                {{"name", "Cell" + std::to_string(c)},
                 {"rect", {{"size", {90, 90}}}},
                 {"components", json::array({{{"type", "Image"}, {"picture", "ImagesLetter/кот"}, {"color", "#ffcc00"}},
                                             {{"type", "Button"}}})},
                 {"children", json::array({{{"name", "Label"},
                                            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                                            {"components", json::array({{{"type", "Text"}, {"text", "кот"}}})}}})}});
        }
        // Copies the row, so its cells must be in place by now.
        rows.push_back(row);
    }
    json layout = {{"roots", json::array({{{"name", "Canvas"},
                                           {"rect", {{"size", {1280, 800}}}},
                                           {"components", json::array({{{"type", "Canvas"}}})},
                                           {"children", rows}}})}};
    return layout.dump();
}

void loadLayoutOfFiveHundredNodes(benchmark::State& state)
{
    Rig rig;
    LayoutLoader loader(rig.engine.resources());
    std::string text = layoutOfNodes(500);
    for (auto _ : state) {
        LoadedLayout loaded = loader.load("layouts/Bench.json", text);
        if (!loaded.ok()) state.SkipWithError(loaded.errorText().c_str());
        benchmark::DoNotOptimize(loaded.roots.data());
    }
}
BENCHMARK(loadLayoutOfFiveHundredNodes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chitayka

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
