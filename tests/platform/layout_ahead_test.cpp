// A screen's layout read and built on a thread of its own while the window opens, then
// taken by the screens: what a child sees, and every line a broken layout is refused
// with, are those of the same layout loaded when the screen starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout_fixture.hpp"
#include "platform/desktop/layout_ahead.hpp"

namespace chitayka {
namespace {

using testing::Probe;
using testing::TestBackend;

// One run of an engine started on the screen "Menu" of the layout `text` (and its pieces).
struct MenuRun {
    // Declared first and so destroyed last: the engine's behaviours hold a reference to the
    // journal, and the engine is built on the backend and the store, so all three must outlive it.
    std::vector<std::string> journal;
    TestBackend backend;
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(backend, store, 7);
    bool started = false;

    MenuRun(const std::string& text, const std::vector<std::pair<std::string, std::string>>& pieces)
    {
        // An empty text stands for a missing file, so the path is taken away; writing an empty
        // file would test a different failure.
        if (text.empty()) backend.takeAway("layouts/Menu.json");
        else backend.put("layouts/Menu.json", text);
        for (auto& [path, piece] : pieces) backend.put("layouts/" + path, piece);
        teach(engine->screens().loader().registry());
        engine->screens().setScreenList({"Menu"});
    }
    // Used for the engine's own loader and, through teacher(), for a LayoutAhead, so both ways of
    // loading make the same Probe writing to this run's journal.
    void teach(ComponentRegistry& registry)
    {
        registry.add("Probe", [this] { return std::make_unique<Probe>(journal); });
    }
    LayoutAhead::TeachClasses teacher()
    {
        // The function keeps a pointer to this run, so the run must stay in place and outlive the
        // LayoutAhead that is given it.
        return [this](ComponentRegistry& registry) { teach(registry); };
    }
    // The node paths of the engine's trees, depth first.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> all;
        for (const auto& root : engine->roots()) addPaths(*root, all);
        return all;
    }
    static void addPaths(const Node& node, std::vector<std::string>& all)
    {
        // A parent is added before its children, so comparing two lists compares the order and
        // nesting of the trees as well as their names.
        all.push_back(node.path());
        for (const auto& child : node.children()) addPaths(*child, all);
    }
};

struct MenuCase {
    const char* name;
    std::string text;  // empty: no layout file at all
    // Expected of both ways of loading, at once and ahead.
    bool starts;
    std::vector<std::pair<std::string, std::string>> pieces = {};
};

// Exercises the parts a layout can be put together from: a controller, an included piece with a
// root of its own, nested nodes, and a template that the Canvas's Probe refers to through its
// "tile" field.
constexpr const char* kWorkingMenu = R"({
  "controller": "Probe",
  "include": "pieces/managers.json",
  "roots": [ { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "Probe", "tile": "Tile" } ],
               "children": [ { "name": "Board", "components": [ { "type": "Probe" } ] } ] } ],
  "templates": { "Tile": { "name": "Tile", "components": [ { "type": "Probe" } ] } }
})";
constexpr const char* kManagers = R"({"roots": [{"name": "Managers", "components": [{"type": "Probe"}]}]})";

// Each refused row breaks in one place. BrokenTemplate has no roots at all, so a template is
// checked even where no node uses it; ControllerNotInTheTree names a known class that no node
// carries.
const MenuCase kMenuCases[] = {
    {"Working", kWorkingMenu, true, {{"pieces/managers.json", kManagers}}},
    {"NoFile", "", false},
    {"NotJson", R"({"roots": [)", false},
    {"UnknownComponent", R"({"roots": [{"name": "Canvas", "components": [{"type": "Imag"}]}]})", false},
    {"UnknownField", R"({"roots": [{"name": "Canvas", "components": [{"type": "Probe", "colour": 1}]}]})", false},
    {"MissingPiece", R"({"include": "pieces/nowhere.json", "roots": []})", false},
    {"BrokenTemplate", R"({"roots": [], "templates": {"T": {"name": "T", "components": [{"type": "Nope"}]}}})", false},
    {"ControllerNotInTheTree", R"({"controller": "Probe", "roots": [{"name": "Canvas"}]})", false},
};

class MenuLoadedAhead : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuLoadedAhead, StartsOrIsRefusedAsTheSameLayoutLoadedAtTheStart)
{
    const MenuCase& menu = GetParam();
    // Each run has its own backend, engine and journal, so the logs and wakings of the two can be
    // compared whole.
    MenuRun now(menu.text, menu.pieces);
    now.started = now.engine->screens().startOn("Menu");

    MenuRun ahead(menu.text, menu.pieces);
    int builtRuns = 0;
    {
        // The block ends the loader's life before the checks below, so whatever they use has to
        // stand without it.
        LayoutAhead loading(ahead.backend, Screens::layoutFile("Menu"), ahead.teacher(),
                            [&builtRuns](const LoadedLayout&) { ++builtRuns; });
        // take() hands over the outcome of the loading, and builtRuns is read only after it.
        ahead.started = ahead.engine->screens().startOn("Menu", loading.take());
        EXPECT_EQ(builtRuns, menu.starts ? 1 : 0) << "what follows the building follows only a layout built whole";
        EXPECT_FALSE(loading.take().has_value()) << "the layout is handed over once";
    }

    EXPECT_EQ(ahead.started, menu.starts) << ahead.backend.logText();
    EXPECT_EQ(now.started, menu.starts) << now.backend.logText();
    EXPECT_EQ(ahead.backend.logs(), now.backend.logs());
    EXPECT_EQ(ahead.journal, now.journal) << "the same behaviours woke and started, in the same order";
    EXPECT_EQ(ahead.paths(), now.paths());
    if (!menu.starts) {
        // Equal logs would also hold if both runs had kept silent, so the refusal is checked to
        // have left a line.
        EXPECT_FALSE(ahead.backend.logs().empty());
        EXPECT_TRUE(ahead.engine->roots().empty()) << "nothing of a refused layout is loaded";
        return;
    }
    // The screen's template still builds once the loading thread and its loader are gone.
    Node* canvas = ahead.engine->find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // The tile was bound while the layout was built ahead, so this fails if the template still
    // leans on anything the loader owned.
    Node* copy = canvas->get<Probe>()->tile.instantiate(*canvas);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->get<Probe>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MenuLoadedAhead, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutAhead, ALayoutNobodyTakesIsLetGoWithItsThread)
{
    TestBackend backend;
    backend.put("layouts/Menu.json", kWorkingMenu);
    backend.put("layouts/pieces/managers.json", kManagers);
    std::vector<std::string> journal;
    {
        // The block ends without a take(), leaving the destructor to deal with the thread. The
        // backend and the journal are declared outside it because the loading uses both and they
        // must outlive it.
        LayoutAhead loading(backend, "layouts/Menu.json", [&journal](ComponentRegistry& registry) {
            registry.add("Probe", [&journal] { return std::make_unique<Probe>(journal); });
        });
    }
    EXPECT_TRUE(journal.empty()) << "nothing built ahead is woken";
    LayoutAhead none(backend, "", nullptr);
    EXPECT_FALSE(none.take().has_value());
}

}  // namespace
}  // namespace chitayka
