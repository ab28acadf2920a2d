// A screen started by name (--screen, ?screen=) takes a finger from its very first
// frame: a grid places its cells before that frame's touches are judged, so a tap
// lands on the cell the child sees, not where the cells stood before the grid ran.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/script_runner.hpp"
#include "platform/services/settings.hpp"
#include "shell/screen_list.hpp"

namespace chitayka {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr uint64_t kSeed = 7;

// The child indices from a root down to a node, so that the same node can be found
// in another run of the same screen (names repeat among cells).
struct NodeAddress {
    size_t root = 0;
    std::vector<int> children;
};

NodeAddress addressOf(const Engine& engine, const Node& node)
{
    NodeAddress address;
    const Node* n = &node;
    for (; n->parent(); n = n->parent()) address.children.insert(address.children.begin(), n->siblingIndex());
    for (size_t i = 0; i < engine.roots().size(); ++i)
        if (engine.roots()[i].get() == n) address.root = i;
    return address;
}

Node* nodeAt(const Engine& engine, const NodeAddress& address)
{
    if (address.root >= engine.roots().size()) return nullptr;
    Node* node = engine.roots()[address.root].get();
    for (int i : address.children) {
        if (i < 0 || static_cast<size_t>(i) >= node->childCount()) return nullptr;
        node = node->children()[static_cast<size_t>(i)].get();
    }
    return node;
}

// The same as a script's target: the root's name, then "#i" for each child.
std::string targetOf(const Engine& engine, const NodeAddress& address)
{
    std::string path = engine.roots().at(address.root)->name();
    for (int i : address.children) path += "/#" + std::to_string(i);
    return path;
}

bool isWithin(const Node* node, const Node& ancestor)
{
    for (; node; node = node->parent())
        if (node == &ancestor) return true;
    return false;
}

// A cell of a grid that a finger can reach: a live button to tap, or a tile to carry.
struct GridTarget {
    enum class Kind { Button, Tile } kind;
    NodeAddress address;  // the button's or the tile's node
    Vec2 at;              // where the child sees it, in window pixels
};

Button* liveButtonOf(Node& node)
{
    auto* button = node.get<Button>();
    return button && button->enabled() && button->interactable && groupStateOf(node).interactable ? button : nullptr;
}

Node* nearestTileNode(Node* hit)
{
    for (Node* n = hit; n; n = n->parent())
        for (auto& component : n->components())
            if (component->enabled() && dynamic_cast<Draggable*>(component.get())) return n;
    return nullptr;
}

// The grid-placed targets of a screen once it has been drawn: each cell's centre, as
// hit testing finds it then.
std::vector<GridTarget> gridTargetsAsDrawn(Engine& engine)
{
    std::vector<GridTarget> targets;
    for (GridLayout* grid : engine.findAll<GridLayout>()) {
        if (!grid->enabled()) continue;
        for (const auto& cell : grid->node().children()) {
            if (!cell->activeSelf()) continue;
            Vec2 at = engine.input().screenPointOf(*cell);
            Node* hit = engine.input().hitTest(engine.viewport().toCanvas(at));
            if (!isWithin(hit, *cell)) continue;
            Node* pressed = hit;
            while (pressed && !liveButtonOf(*pressed) && pressed != cell.get()) pressed = pressed->parent();
            if (pressed && liveButtonOf(*pressed))
                targets.push_back({GridTarget::Kind::Button, addressOf(engine, *pressed), at});
            else if (Node* tile = nearestTileNode(hit); tile && isWithin(tile, *cell))
                targets.push_back({GridTarget::Kind::Tile, addressOf(engine, *tile), at});
        }
    }
    return targets;
}

struct ScreenRun {
    HeadlessBackend backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(backend, store, kSeed);

    explicit ScreenRun(const std::string& screen) { EXPECT_TRUE(setUpGame(*engine, screen)); }
    void frame() { engine->runFrame(engine->time() + kFrame); }
};

// The screen's grid-placed targets as its first frame shows them, found in a run of its own
// that is gone before the next: the app manager is one for the whole app.
std::vector<GridTarget> gridTargetsOfFirstFrame(const std::string& screen)
{
    ScreenRun drawn(screen);
    drawn.frame();
    return gridTargetsAsDrawn(*drawn.engine);
}

struct Reachable {
    size_t buttons;  // grid-placed buttons live as the screen appears
    size_t tiles;    // grid-placed tiles a finger can pick up as it appears
};

// What each screen of the list offers a finger in grids when it appears. Most keep
// their grids behind a first choice; those count none. The make-word tiles are the
// letters of the first word that the run's seed draws from the packaged list.
const std::map<std::string, Reachable> kReachableAtStart{
    {"Menu", {0, 0}},       {"Letters", {0, 0}},   {"FindWord", {0, 0}}, {"ExcessWord", {4, 0}},
    {"MakeWord", {0, 4}},   {"FindImage", {0, 0}}, {"Taxi", {0, 0}},
    {"Parents", {0, 0}},
    {"ParentVoice", {31, 0}},  // the letters of the «Мой голос» board
};

class FirstFrame : public ::testing::TestWithParam<std::string> {};

TEST_P(FirstFrame, ATouchInTheVeryFirstFrameLandsOnTheGridPlacedTargetTheChildSees)
{
    auto expected = kReachableAtStart.find(GetParam());
    ASSERT_NE(expected, kReachableAtStart.end()) << "the table above lacks this screen";
    std::vector<GridTarget> targets = gridTargetsOfFirstFrame(GetParam());
    size_t buttons = 0, tiles = 0;
    for (const GridTarget& target : targets) ++(target.kind == GridTarget::Kind::Button ? buttons : tiles);
    EXPECT_EQ(buttons, expected->second.buttons);
    EXPECT_EQ(tiles, expected->second.tiles);

    for (const GridTarget& target : targets) {
        // A fresh start of the same screen, touched before any frame has run.
        ScreenRun fresh(GetParam());
        fresh.engine->queuePointer({PointerEvent::Type::Down, target.at});
        fresh.frame();
        Node* node = nodeAt(*fresh.engine, target.address);
        ASSERT_NE(node, nullptr);
        SCOPED_TRACE(node->path());
        if (target.kind == GridTarget::Kind::Button) {
            bool fired = false;
            node->get<Button>()->addListener([&fired] { fired = true; });
            fresh.engine->queuePointer({PointerEvent::Type::Up, target.at});
            fresh.frame();
            EXPECT_TRUE(fired) << "the tap pressed the button under the finger";
        } else {
            Vec2 carried = target.at + Vec2{0, -60};
            fresh.engine->queuePointer({PointerEvent::Type::Move, carried});
            fresh.frame();
            Vec2 now = fresh.engine->input().screenPointOf(*node);
            EXPECT_LT(std::hypot(now.x - carried.x, now.y - carried.y), 2.0f) << "the tile under the finger follows it";
            fresh.engine->queuePointer({PointerEvent::Type::Up, carried});
            fresh.frame();
        }
    }
}

// A script's first line taps where the first frame shows the button, as --screen starts it.
TEST_P(FirstFrame, AScriptsFirstTapOnAGridPlacedButtonPressesIt)
{
    for (const GridTarget& target : gridTargetsOfFirstFrame(GetParam())) {
        if (target.kind != GridTarget::Kind::Button) continue;
        ScreenRun fresh(GetParam());
        Node* node = nodeAt(*fresh.engine, target.address);
        ASSERT_NE(node, nullptr);
        const std::string path = targetOf(*fresh.engine, target.address);
        SCOPED_TRACE(path);
        bool fired = false;
        node->get<Button>()->addListener([&fired] { fired = true; });
        std::ostringstream out;
        ScriptRunner runner(*fresh.engine, fresh.backend, out);
        std::istringstream script("tap " + path + "\n");
        EXPECT_EQ(runner.run(script, "first.script"), 0) << out.str();
        EXPECT_TRUE(fired) << "the script's tap pressed the button it names";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, FirstFrame, ::testing::ValuesIn(screenListNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace chitayka
