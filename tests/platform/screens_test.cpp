/*
 * Checks what happens when the engine swaps one screen for another: what is woken, destroyed,
 * carried over or left alone. The fixture registers two behaviours and three generated layouts;
 * the tests load screens by name and then read the journal, the routine count or the tree.
 * loadNow() has changed the screen when it returns, while load() leaves the old one in place until
 * a frame has run. All Keepers share the fixture's firstKeeper and journal, which is how a copy
 * brought by a later screen finds out that it is not the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout_fixture.hpp"
#include "platform/scene/behaviour.hpp"

namespace chitayka {
namespace {

using testing::LayoutFixture;
using testing::Probe;

// Lives for the whole run, as the app manager does: the first one keeps itself
// across screens, and the copy that a later screen brings removes itself.
class Keeper : public Behaviour {
public:
    Keeper(Ref<Keeper>& first, std::vector<std::string>& journal) : first_(first), journal_(journal) {}

    void onAwake() override
    {
        // Empty means no keeper has claimed the place yet, so this one takes it; a copy sees
        // another's address and goes.
        if (first_ && first_.get() != this) {
            journal_.push_back("newcomer leaves");
            node().destroy();
            // Without this return the newcomer would replace the first keeper and have its own
            // node kept.
            return;
        }
        first_ = Ref<Keeper>(this);
        screens().keepAcrossScreens(node());
    }
    void onStart() override { journal_.push_back("keeper starts"); }

private:
    Ref<Keeper>& first_;
    std::vector<std::string>& journal_;
};

// Counts the frames it has lived through, until its screen goes.
class Ticker : public Behaviour {
public:
    explicit Ticker(int& ticks) : ticks_(ticks) {}
    void onStart() override { start(tick()); }

private:
    Routine tick()
    {
        // Ends only with its owner, so the engine's routine count tells how many tickers live. The
        // wait inside is essential: a routine runs at once up to its first wait, and without one
        // start() would not return.
        for (;;) {
            ++ticks_;
            co_await nextFrame();
        }
    }
    int& ticks_;
};

// A screen is a canvas with a board of two probes, and a managers root with a keeper.
std::string screenLayout(const std::string& title)
{
    // The title is pasted in as it is, so it must need no JSON escaping. It becomes the label of
    // the Canvas's Probe, which shownTitle() reads to tell which layout is up.
    return R"({
      "controller": "Probe",
      "roots": [
        { "name": "Canvas",
          "components": [ { "type": "Canvas" }, { "type": "Probe", "label": ")" + title + R"(" } ],
          "children": [ { "name": "Board", "components": [ { "type": "Probe" }, { "type": "Ticker" } ] } ] },
        { "name": "Managers", "components": [ { "type": "Keeper" } ] }
      ]
    })";
}

class ScreenChanges : public LayoutFixture {
protected:
    Ref<Keeper> firstKeeper;
    int ticks = 0;

    ScreenChanges()
    {
        // Registered before any load, because the layouts name these types. Each factory captures
        // the fixture and hands out references to its members, so every instance shares them.
        registry().add("Keeper", [this] { return std::make_unique<Keeper>(firstKeeper, journal); });
        registry().add("Ticker", [this] { return std::make_unique<Ticker>(ticks); });
        for (const char* name : {"Menu", "FindWord", "Extra"}) addLayout(name, screenLayout(name));
        // The list and the layouts differ: Letters has a position but no layout added here, and
        // Extra has a layout but no position.
        engine.screens().setScreenList({"Menu", "Letters", "FindWord"});
    }
    Screens& screens() { return engine.screens(); }
    int rootsNamed(const std::string& name) const
    {
        int count = 0;
        for (auto& root : engine.roots()) count += root->name() == name;
        return count;
    }
    std::string shownTitle() const { return probeAt("Canvas")->label; }
};

TEST_F(ScreenChanges, ALoadWakesEveryBehaviourInTreeOrderBeforeAnyStarts)
{
    ASSERT_TRUE(screens().loadNow("Menu"));

    EXPECT_EQ(screens().currentName(), "Menu");
    EXPECT_EQ(journal, (std::vector<std::string>{"awake Canvas", "awake Canvas/Board", "start Canvas",
                                                 "start Canvas/Board", "keeper starts"}));
    EXPECT_EQ(screens().controller(), static_cast<Behaviour*>(probeAt("Canvas"))) << "the first behaviour of the controller's class";
}

TEST_F(ScreenChanges, AChangeHookSeesTheNewTreeBeforeItWakesOnEveryChange)
{
    std::vector<std::string> seen;
    screens().onChange([&](const std::string& screen) {
        seen.push_back(screen + " " + shownTitle() + " awake:" + std::to_string(journal.size()));
    });

    screens().loadNow("Menu");
    // The first load left five lines; uncleared, the second hook call would report awake:5.
    journal.clear();
    screens().loadNow("FindWord");

    EXPECT_EQ(seen, (std::vector<std::string>{"Menu Menu awake:0", "FindWord FindWord awake:0"}));
}

TEST_F(ScreenChanges, AnUnhookedHookHearsNoMore)
{
    int heard = 0;
    int id = screens().onChange([&heard](const std::string&) { ++heard; });
    screens().loadNow("Menu");
    screens().unhook(id);
    screens().loadNow("FindWord");
    EXPECT_EQ(heard, 1);
}

TEST_F(ScreenChanges, KnowTheirPositionInTheScreenListAndMinusOneOutsideIt)
{
    screens().loadNow("FindWord");
    EXPECT_EQ(screens().currentPosition(), 2);
    screens().loadNow("Menu");
    EXPECT_EQ(screens().currentPosition(), 0);
    screens().loadNow("Extra");
    EXPECT_EQ(screens().currentPosition(), -1);
}

TEST_F(ScreenChanges, AChangeDestroysTheOldScreenAtOnceAndItsRoutinesStop)
{
    screens().loadNow("Menu");
    NodeRef oldCanvas = engine.find("Canvas")->ref();
    frame();
    // The one routine is the Menu's ticker; had it survived the change, the count below would be
    // 2.
    ASSERT_EQ(engine.routines().count(), 1u);

    screens().loadNow("FindWord");

    EXPECT_FALSE(oldCanvas) << "gone before the frame ends";
    EXPECT_EQ(rootsNamed("Canvas"), 1);
    EXPECT_EQ(engine.routines().count(), 1u) << "only the new screen's ticker runs";
}

TEST_F(ScreenChanges, APersistentRootOutlivesChangesAndALaterScreensCopyRemovesItself)
{
    screens().loadNow("Menu");
    NodeRef kept = engine.find("Managers")->ref();
    journal.clear();

    screens().loadNow("FindWord");
    // destroy() takes the newcomer away by the end of a frame, so each load is given one before
    // the roots are counted.
    frame();
    screens().loadNow("Menu");
    frame();

    EXPECT_TRUE(kept);
    EXPECT_TRUE(screens().isPersistent(*kept));
    EXPECT_EQ(rootsNamed("Managers"), 1);
    EXPECT_EQ(firstKeeper.get(), kept->get<Keeper>());
    // Two, because FindWord and the second Menu load each bring a copy.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "newcomer leaves"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper starts"), 0) << "a leaving newcomer never starts";
}

TEST_F(ScreenChanges, AKeptNodeInsideAScreenIsLiftedOutToBeARoot)
{
    screens().loadNow("Menu");
    Node& board = *engine.find("Canvas/Board");
    screens().keepAcrossScreens(board);
    screens().loadNow("FindWord");

    EXPECT_EQ(rootsNamed("Board"), 1);
    // The same address shows that the node was moved, not rebuilt; the new screen's own board is
    // found under Canvas/Board.
    EXPECT_EQ(engine.find("Board"), &board);
}

TEST_F(ScreenChanges, AScreenWithoutLayoutLogsOneLineAndTheScreenStays)
{
    screens().loadNow("Menu");
    NodeRef canvas = engine.find("Canvas")->ref();
    backend.clearRecords();

    EXPECT_FALSE(screens().loadNow("Nowhere"));
    screens().load("Nowhere");
    frame();

    EXPECT_EQ(backend.logs(), (std::vector<std::string>{"no layout for screen \"Nowhere\"", "no layout for screen \"Nowhere\""}));
    EXPECT_EQ(screens().currentName(), "Menu");
    EXPECT_TRUE(canvas);
    EXPECT_FALSE(screens().hasLayout("Nowhere"));
    EXPECT_TRUE(screens().hasLayout("Menu"));
}

TEST_F(ScreenChanges, ABrokenLayoutLogsItsErrorsAndTheScreenStays)
{
    screens().loadNow("Menu");
    backend.clearRecords();
    journal.clear();
    // The target names a node that this layout lacks. The error is found before anything is torn
    // down or woken, hence the unchanged title and empty journal below.
    addLayout("Broken", R"({"roots": [{"name": "Canvas", "components": [{"type": "Probe", "target": "Canvas/Nope"}]}]})");

    EXPECT_FALSE(screens().loadNow("Broken"));

    EXPECT_EQ(backend.logs(),
              (std::vector<std::string>{"layouts/Broken.json: Canvas: Probe.target: no node at \"Canvas/Nope\""}));
    EXPECT_EQ(screens().currentName(), "Menu");
    EXPECT_EQ(shownTitle(), "Menu");
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScreenChanges, ALoadAskedForDuringAFrameHappensAtItsEnd)
{
    screens().loadNow("Menu");
    screens().load("FindWord");
    EXPECT_EQ(screens().currentName(), "Menu");

    frame();

    EXPECT_EQ(screens().currentName(), "FindWord");
    EXPECT_EQ(shownTitle(), "FindWord");
}

}  // namespace
}  // namespace chitayka
