// The menu at rest after the train has come: frames in which only the sun turns draw
// the sun's nodes alone, over the list of the frame before, and show what a walk of
// the whole tree shows.
#include <functional>
#include <sstream>
#include <string>

#include "menu_fixture.hpp"

namespace chitayka {
namespace {

using testing::MenuFixture;

std::size_t nodesIn(const Node& node)
{
    std::size_t count = 1;
    for (auto& child : node.children()) count += nodesIn(*child);
    return count;
}

// Where two lists part: empty when they are alike item for item.
std::string whereTheyDiffer(const DisplayList& drawn, const DisplayList& whole)
{
    std::size_t i = 0;
    while (i < drawn.items.size() && i < whole.items.size() && drawn.items[i] == whole.items[i]) ++i;
    if (i == drawn.items.size() && i == whole.items.size()) return {};
    std::ostringstream out;
    out << "item " << i << " of " << whole.items.size() << " (" << drawn.items.size() << " drawn)";
    if (i < drawn.items.size() && i < whole.items.size())
        out << ": drawn at " << drawn.items[i].center.x << "," << drawn.items[i].center.y << ", whole at "
            << whole.items[i].center.x << "," << whole.items[i].center.y;
    return out.str();
}

class FramesOfChanges : public MenuFixture {
protected:
    FramesOfChanges()
    {
        engine->setDrawOnlyChanges(true);
        advance(10);  // the train has come and stands
    }
    Node& rays() const { return *menu().Sunrays; }
};

TEST_F(FramesOfChanges, WhenOnlyTheSunTurnsTheFrameVisitsTheSunsNodesAlone)
{
    ASSERT_FALSE(engine->tweens().anyRunningBeyondScenery()) << "only the sun should move by now";
    for (int i = 0; i < 30; ++i) {
        frame();
        ASSERT_TRUE(engine->lastFrameDrewOnlyChanges()) << "frame " << i;
        EXPECT_EQ(engine->nodesVisitedLastFrame(), nodesIn(rays())) << "frame " << i;
        EXPECT_EQ(whereTheyDiffer(backend.lastFrame(), engine->wholeTreeDisplayList()), "") << "frame " << i;
    }
}

TEST_F(FramesOfChanges, ATouchOrAChangeOfWindowDrawsTheWholeTreeAgain)
{
    const std::function<void()> happenings[] = {
        [this] { engine->queuePointer({PointerEvent::Type::Down, {5, 5}}); },
        [this] { engine->queuePointer({PointerEvent::Type::Up, {5, 5}}); },
        [this] { backend.setScreenSize({1600, 720}); },
    };
    for (const auto& happen : happenings) {
        frame();
        happen();
        frame();
        EXPECT_FALSE(engine->lastFrameDrewOnlyChanges());
        EXPECT_EQ(whereTheyDiffer(backend.lastFrame(), engine->wholeTreeDisplayList()), "");
        frame();
        EXPECT_TRUE(engine->lastFrameDrewOnlyChanges()) << "and then only the sun again";
    }
}

}  // namespace
}  // namespace chitayka
