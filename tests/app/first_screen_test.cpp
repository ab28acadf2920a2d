// The first screen of a run, as --screen or the page's ?screen= names it: a screen of
// the list starts; any other name, a piece that the layouts include among them, is
// refused with the line every unknown screen gets, and nothing is loaded.
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/services/settings.hpp"
#include "shell/screen_list.hpp"

namespace chitayka {
namespace {

struct FirstScreenRun {
    HeadlessBackend backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore store;
    Engine engine{backend, store, 1};
};

TEST(FirstScreen, EveryScreenOfTheListStartsAndNothingBlankNamesTheMenu)
{
    for (const std::string& name : screenListNames()) {
        FirstScreenRun run;
        EXPECT_TRUE(setUpGame(run.engine, name)) << name;
        EXPECT_EQ(run.engine.screens().currentName(), name);
        EXPECT_NE(run.engine.screens().controller(), nullptr) << name << " has its controller";
    }
    FirstScreenRun run;
    EXPECT_TRUE(setUpGame(run.engine, ""));
    EXPECT_EQ(run.engine.screens().currentName(), "Menu");
}

TEST(FirstScreen, AnyOtherNameIsRefusedAsAScreenWithoutALayout)
{
    for (const char* name : {"pieces/app_manager", "pieces/end_panel", "Nowhere", "menu", "Menu.json",
                             "layouts/Menu", "../layouts/Menu", "pieces/../Menu", " Menu"}) {
        FirstScreenRun run;
        EXPECT_FALSE(setUpGame(run.engine, name)) << name;
        EXPECT_EQ(run.backend.logs(), std::vector<std::string>{"no layout for screen \"" + std::string(name) + "\""});
        EXPECT_TRUE(run.engine.roots().empty()) << name << ": nothing of it is loaded";
    }
}

}  // namespace
}  // namespace chitayka
