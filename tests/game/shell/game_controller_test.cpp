#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/field_binder.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_controller.hpp"
#include "shell/panel_groups.hpp"
#include "shell_fixture.hpp"

namespace chitayka {
namespace {

using testing::ShellFixture;

// A game in miniature: a level-choice panel and one level panel over it, a back
// button that closes the level, and a routine that ticks while the level is open.
class TwoPanelGame : public GameController {
public:
    explicit TwoPanelGame(std::vector<std::string>& journal) : journal_(journal) {}

    Ref<Button> level1Button;
    Ref<Button> insideButton;
    NodeRef levelChoosePanel;
    NodeRef level1Panel;
    // Whether the run's managers were there when this controller's own start ran.
    bool managersAtStart = false;

    using GameController::setUpBackButton;
    using GameController::setUpBackButtonToMenu;

    void bindFields(FieldBinder& binder) override
    {
        GameController::bindFields(binder);
        binder.component("level1Button", level1Button);
        binder.component("insideButton", insideButton);
        binder.node("levelChoosePanel", levelChoosePanel);
        binder.node("level1Panel", level1Panel);
    }

    void onStart() override
    {
        managersAtStart = singleton && soundManager;
        setUpBackButton(0);
        Ref<TwoPanelGame> self(this);
        level1Button->addListener([self] {
            if (self) self->openLevel1();
        });
        insideButton->addListener([self] {
            if (self) self->journal_.push_back("inside");
        });
    }

private:
    void onBackClick(int level) override { journal_.push_back("extra step " + std::to_string(level)); }

    void backAction(int level) override
    {
        journal_.push_back("action " + std::to_string(level));
        if (level != 1) return GameController::backAction(level);
        stopAllRoutines();
        switchToPanel(*levelChoosePanel);
        setUpBackButton(0);
    }

    void openLevel1()
    {
        journal_.push_back("open");
        soundManager->playButtonClick();
        switchToPanel(*level1Panel);
        setUpBackButton(1);
        start(tick());
    }

    Routine tick()
    {
        for (;;) {
            co_await wait(0.5f);
            journal_.push_back("tick");
        }
    }

    std::vector<std::string>& journal_;
};

// The level button and the button inside the level stand on the same spot, the level panel on top.
const char* kGameCanvas = R"([
  {"name": "LevelChoose", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "components": [{"type": "Image"}, {"type": "PanelGroup", "alpha": 1}],
   "children": [{"name": "Level1", "rect": {"size": [300, 200]},
                 "components": [{"type": "Image"}, {"type": "Button"}]}]},
  {"name": "Level1Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "components": [{"type": "Image"},
                  {"type": "PanelGroup", "alpha": 0, "interactable": false, "blocksInput": false}],
   "children": [{"name": "Inside", "rect": {"size": [300, 200]},
                 "components": [{"type": "Image"}, {"type": "Button"}]}]},
  {"name": "BackButton", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pos": [100, -100], "size": [140, 140]},
   "components": [{"type": "Image"}, {"type": "Button"}]}
])";

class GameControllerTest : public ShellFixture {
protected:
    std::vector<std::string> journal;

    GameControllerTest()
    {
        addScreen("Menu", {});
        Screen game;
        game.canvasChildren = nlohmann::json::parse(kGameCanvas);
        game.controller = {{"type", "TwoPanelGame"},
                           {"backButton", "Canvas/BackButton"},
                           {"level1Button", "Canvas/LevelChoose/Level1"},
                           {"insideButton", "Canvas/Level1Panel/Inside"},
                           {"levelChoosePanel", "Canvas/LevelChoose"},
                           {"level1Panel", "Canvas/Level1Panel"}};
        addScreen("FindWord", game);
    }
    void addClasses(ComponentRegistry& registry) override
    {
        registry.add("TwoPanelGame", [this] { return std::make_unique<TwoPanelGame>(journal); });
    }

    TwoPanelGame& game() const { return *dynamic_cast<TwoPanelGame*>(engine->screens().controller()); }
    PanelGroup& group(const char* path) const { return *find(path)->get<PanelGroup>(); }

    // Every panel group of the screen at rest: exactly `shown` at alpha 1 and live, the rest at 0 and inert.
    void expectOnlyShown(const char* shown) const
    {
        PanelGroup& live = group(shown);
        for (PanelGroup* g : activePanelGroups(*engine)) {
            bool isShown = g == &live;
            SCOPED_TRACE(g->node().name());
            EXPECT_EQ(g->alpha, isShown ? 1.0f : 0.0f);
            EXPECT_EQ(g->interactable, isShown);
            EXPECT_EQ(g->blocksInput, isShown);
            EXPECT_EQ(g->ignoreParentGroups, isShown);
        }
    }
};

TEST_F(GameControllerTest, TakesTheRunsManagers)
{
    launch("FindWord");
    EXPECT_EQ(game().singleton.get(), Singleton::instance.get());
    EXPECT_EQ(game().soundManager.get(), SoundManager::instance.get());
    EXPECT_TRUE(game().singleton && game().soundManager);
    EXPECT_TRUE(game().managersAtStart);
}

// A later screen carries copies of the managers, which remove themselves while
// waking: its controller takes the first ones, already when its own start runs.
TEST_F(GameControllerTest, ALaterScreenTakesTheManagersOfTheRun)
{
    launch("Menu");
    Singleton* appManager = Singleton::instance.get();
    SoundManager* soundManager = SoundManager::instance.get();
    ASSERT_TRUE(appManager && soundManager);
    engine->screens().loadNow("FindWord");
    EXPECT_EQ(game().singleton.get(), appManager);
    EXPECT_EQ(game().soundManager.get(), soundManager);
    EXPECT_TRUE(game().managersAtStart);
}

// The later tween on the shown panel wins over the fade that also takes it towards 0.
TEST_F(GameControllerTest, AfterASwitchExactlyOnePanelIsShownAndTakesTouches)
{
    launch("FindWord");
    tap("Canvas/LevelChoose/Level1");
    advance(1);
    expectOnlyShown("Canvas/Level1Panel");
    journal.clear();
    tap("Canvas/Level1Panel/Inside");
    EXPECT_EQ(journal, std::vector<std::string>{"inside"});

    tap("Canvas/BackButton");
    advance(1);
    expectOnlyShown("Canvas/LevelChoose");
    journal.clear();
    // The faded level panel still lies on top, over the level button, and lets the touch through.
    tap("Canvas/LevelChoose/Level1");
    EXPECT_EQ(journal, std::vector<std::string>{"open"});
}

TEST_F(GameControllerTest, ABackPressPlaysOneClickThenOneLevelAction)
{
    struct Case {
        int level;
        std::vector<std::string> journal;
        const char* screenAfter;
    };
    const Case cases[] = {
        {0, {"extra step 0", "action 0"}, "Menu"},
        {1, {"extra step 1", "action 1"}, "FindWord"},
        {7, {"extra step 7", "action 7"}, "FindWord"},  // a level the screen never sets: the click alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        journal.clear();
        launch("FindWord");
        game().setUpBackButton(c.level);
        game().setUpBackButton(c.level);
        EXPECT_EQ(game().BackButton->listenerCount(), 2u);
        tap("Canvas/BackButton");
        EXPECT_EQ(heard(), std::vector<std::string>{"Sounds/Effects/click"});
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(engine->screens().currentName(), c.screenAfter);
    }
}

TEST_F(GameControllerTest, ABackPressInsideALevelStopsItsRoutines)
{
    launch("FindWord");
    tap("Canvas/LevelChoose/Level1");
    advance(1.2);
    tap("Canvas/BackButton");
    journal.clear();
    advance(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameControllerTest, ASinglePanelScreenWiresOneHandlerToTheMenu)
{
    launch("FindWord");
    game().setUpBackButtonToMenu();
    EXPECT_EQ(game().BackButton->listenerCount(), 1u);
    tap("Canvas/BackButton");
    EXPECT_EQ(heard(), std::vector<std::string>{"Sounds/Effects/click"});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine->screens().currentName(), "Menu");
}

}  // namespace
}  // namespace chitayka
