/*
 * Checks the manager that lives through changes of screen: its launch count in the settings, its
 * staying the only one, the seeded shuffles, and the end panel it puts over the screen in play.
 * Each test launches the app itself, after any change to the store or the layouts, and reaches the
 * manager through Singleton::instance. Launches within a test share the store, so the count
 * carries on, while loading another screen keeps the engine and the manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "platform/ui/widgets.hpp"
#include "shell/constants.hpp"
#include "shell/singleton.hpp"
#include "shell/sound_manager.hpp"
#include "shell_fixture.hpp"

namespace chitayka {
namespace {

using testing::ShellFixture;

constexpr const char* kButtonBack = "Canvas/EndPanel/pppp/buttons/ButtonBack";
constexpr const char* kButtonPlayAgain = "Canvas/EndPanel/pppp/buttons/ButtonPlayAgain";

// Every screen: a board with a panel group, as a game's panels are.
class AppManagerTest : public ShellFixture {
protected:
    AppManagerTest()
    {
        Screen screen;
        screen.canvasChildren = nlohmann::json::parse(R"([{
            "name": "Board", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [{"type": "Image"}, {"type": "PanelGroup"}]}])");
        for (const std::string& name : kScreenList) addScreen(name, screen);
        addScreen("Elsewhere", screen);
    }

    Singleton& manager() const { return *Singleton::instance; }
    // The default of -99 keeps a missing entry from passing for a stored 0.
    int storedLaunches() const { return engine->settings().getInt("openedTimes", -99); }
    std::string endPanelText() const
    {
        Node* label = find("Canvas/EndPanel/pppp/Text");
        return label && label->get<Text>() ? label->get<Text>()->text : "(no label)";
    }
    int appManagers() const
    {
        int count = 0;
        // A copy on its way out may still stand among the roots, so those awaiting destruction are
        // not counted.
        for (auto& root : engine->roots()) count += root->name() == "AppManager" && !root->destroyPending();
        return count;
    }
};

TEST_F(AppManagerTest, CountsEachLaunchOnceFromZero)
{
    for (int launchNumber = 0; launchNumber < 3; ++launchNumber) {
        launch();
        ASSERT_TRUE(Singleton::instance);
        // The three launches must read 0, 1 and 2: the first finds nothing stored and starts at 0,
        // and each later one adds one to what the store holds.
        EXPECT_EQ(manager().openedTimes, launchNumber);
        EXPECT_EQ(storedLaunches(), launchNumber);
        EXPECT_TRUE(manager().justopengame);
    }
}

TEST_F(AppManagerTest, ALaunchCounterAtItsMaximumStaysThere)
{
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    // From one below the maximum, the first launch reaches it and the second has to leave it
    // there, since one more would overflow the 32-bit integer.
    Settings(store).setInt("openedTimes", kMost - 1);
    for (int launches = 0; launches < 2; ++launches) {
        launch();
        ASSERT_TRUE(Singleton::instance);
        EXPECT_EQ(manager().openedTimes, kMost);
        EXPECT_EQ(storedLaunches(), kMost);
    }
}

// A later screen brings its own copy; the first manager stays, and nothing is counted again.
TEST_F(AppManagerTest, OutlivesEveryChangeOfScreenAndItsCopiesRemoveThemselves)
{
    launch();
    Singleton* first = Singleton::instance.get();
    // Cleared as a mark: a launch leaves the flag true, so a start that ran again on a later
    // screen would show at the end.
    first->justopengame = false;
    for (const char* screen : {"FindWord", "Menu", "Taxi"}) {
        engine->screens().load(screen);
        frame();
        SCOPED_TRACE(screen);
        EXPECT_EQ(engine->screens().currentName(), screen);
        EXPECT_EQ(Singleton::instance.get(), first);
        EXPECT_EQ(appManagers(), 1);
    }
    EXPECT_FALSE(first->justopengame);
    EXPECT_EQ(first->openedTimes, 0);
    EXPECT_EQ(storedLaunches(), 0);
}

// A run's seed fixes every shuffle of the run, and nothing refers to a generator that has gone.
TEST_F(AppManagerTest, TheRunsShufflesDrawFromTheEnginesGenerator)
{
    std::vector<int> list(30);
    std::iota(list.begin(), list.end(), 0);
    std::vector<std::vector<int>> runs;
    for (int run = 0; run < 2; ++run) {
        launch();
        std::vector<int> shuffled = list;
        Constants::Shuffle(shuffled);
        runs.push_back(shuffled);
    }
    EXPECT_EQ(runs[0], runs[1]);
    // Reseeding the engine's generator has to change the outcome, which shows that Shuffle draws
    // from it; with 30 numbers, two orders hardly ever agree by chance.
    engine->random().reseed(1);
    std::vector<int> otherSeed = list;
    Constants::Shuffle(otherSeed);
    EXPECT_NE(otherSeed, runs[0]);

    closeApp();
    // With the engine closed Shuffle must still work, but only the set of numbers is checked, not
    // their order.
    Constants::Shuffle(list);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), runs[0].begin()));
}

TEST_F(AppManagerTest, EndPanelNamesTheFinishedScreen)
{
    struct Case {
        const char* screen;
        const char* title;
    };
    const Case cases[] = {{"Menu", "Меню"},         {"Letters", "Слоги"},      {"FindWord", "Слова"},
                          {"ExcessWord", "Лишнее слово"}, {"MakeWord", "Буквы"}, {"FindImage", "Солнышко"},
                          {"Taxi", "Такси"},        {"Elsewhere", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        launch(c.screen);
        ASSERT_NE(manager().createAndShowEndPanel(), nullptr);
        EXPECT_EQ(endPanelText(), std::string("Поздравляю!\nТы закончил уровень ") + c.title + "!");
    }
}

TEST_F(AppManagerTest, EndPanelFadesTheScreenAndGrowsInOverIt)
{
    launch("FindWord");
    Node* panel = manager().createAndShowEndPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), find("Canvas"));
    EXPECT_EQ(panel->siblingIndex(), static_cast<int>(find("Canvas")->childCount()) - 1);
    EXPECT_EQ(panel->localScale(), (Vec3{0, 0, 0}));

    advance(0.5);
    EXPECT_EQ(panel->localScale(), (Vec3{1, 1, 0}));
    auto* board = find("Canvas/Board")->get<PanelGroup>();
    // The panel is full-grown at 0.5 s, while the board is still fading and has to reach 0 by 1 s.
    EXPECT_GT(board->alpha, 0.0f);
    advance(0.5);
    EXPECT_EQ(board->alpha, 0.0f);
}

TEST_F(AppManagerTest, ASecondShowingInTheSameScreenReusesThePanel)
{
    launch("Taxi");
    Node* panel = manager().createAndShowEndPanel();
    advance(1);
    // Altered by hand, so that a panel built anew or a label filled in again would give itself
    // away.
    find("Canvas/EndPanel/pppp/Text")->get<Text>()->text = "changed";
    EXPECT_EQ(manager().createAndShowEndPanel(), panel);
    EXPECT_EQ(endPanelText(), "changed");
    // A second listener would make one press act twice.
    EXPECT_EQ(find(kButtonBack)->get<Button>()->listenerCount(), 1u);
    EXPECT_EQ(find(kButtonPlayAgain)->get<Button>()->listenerCount(), 1u);
}

TEST_F(AppManagerTest, PlayAgainStartsTheScreenAfreshAndTheNextEndPanelIsNew)
{
    launch("ExcessWord");
    manager().createAndShowEndPanel();
    // The panel starts at scale 0, so its buttons offer nothing to tap until it has grown.
    advance(0.5);
    tap(kButtonPlayAgain);
    EXPECT_EQ(engine->screens().currentName(), "ExcessWord");
    // The manager outlives the screen but the panel goes with it, so the reference must read as
    // empty before the next showing builds a new one.
    EXPECT_FALSE(manager().newEndPanel);
    EXPECT_EQ(find("Canvas/EndPanel"), nullptr);

    Node* fresh = manager().createAndShowEndPanel();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(endPanelText(), "Поздравляю!\nТы закончил уровень Лишнее слово!");
    advance(0.5);
    tap(kButtonBack);
    EXPECT_EQ(engine->screens().currentName(), "Menu");
    EXPECT_FALSE(manager().newEndPanel);
    EXPECT_TRUE(heard().empty()) << "the end panel's buttons play no click";
}

// Each manager keeps its own node, and removes its own copy, also where the layouts part them.
TEST_F(AppManagerTest, ManagersOnNodesOfTheirOwnEachStayOnce)
{
    const char* parted = R"({"roots": [
        {"name": "AppManager", "components": [{"type": "Singleton"}]},
        {"name": "Sounds", "components": [{"type": "SoundSource"}, {"type": "SoundManager"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}]}]})";
    // These take the place of the constructor's layouts for the two screens, and have to be there
    // before the launch.
    backend.put("layouts/Menu.json", parted);
    backend.put("layouts/Taxi.json", parted);
    launch();
    Singleton* manager = Singleton::instance.get();
    SoundManager* sounds = SoundManager::instance.get();
    engine->screens().load("Taxi");
    frame();
    frame();
    EXPECT_EQ(Singleton::instance.get(), manager);
    EXPECT_EQ(SoundManager::instance.get(), sounds);
    // Components are counted here, not roots named AppManager, because the sound manager sits on a
    // root of its own.
    EXPECT_EQ(engine->findAll<Singleton>().size(), 1u);
    EXPECT_EQ(engine->findAll<SoundManager>().size(), 1u);
}

TEST_F(AppManagerTest, AScreenWithoutTheManagersKeepsTheFirstOnes)
{
    Screen bare;
    bare.carriesManagers = false;
    addScreen("Letters", bare);
    launch();
    Singleton* first = Singleton::instance.get();
    engine->screens().load("Letters");
    frame();
    EXPECT_EQ(Singleton::instance.get(), first);
    EXPECT_EQ(appManagers(), 1);
    // The surviving manager has to put its panel on the new screen and name that screen, although
    // the layout brought no manager.
    EXPECT_NE(manager().createAndShowEndPanel(), nullptr);
    EXPECT_EQ(endPanelText(), "Поздравляю!\nТы закончил уровень Слоги!");
}

}  // namespace
}  // namespace chitayka
