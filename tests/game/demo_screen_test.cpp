/*
 * Drives the Demo screen through queued pointer events and passing time, then judges it by node
 * positions, component fields and what the backend recorded. Paths are resolved to nodes, node
 * positions to canvas points, and those points to window pixels for the queue. The classes must be
 * registered before the layout loads, so the fixture's constructor does both in that order and
 * each test starts on a loaded screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/game_registry.hpp"
#include "platform/layout_loader.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

// The demo screen as a child plays it: taps and drags on a 1280 x 800 screen.
// Points are in the canvas's own space: reference pixels from its centre, y up.
class DemoScreen : public testing::EngineFixture {
protected:
    DemoScreen()
    {
        registerGameClasses(engine->screens().loader().registry());
        EXPECT_TRUE(engine->screens().loadNow("Demo"));
    }

    Node& at(const std::string& path) const
    {
        Node* node = engine->find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    // Absolute units are 100 reference pixels, with the canvas centre at the origin.
    Vec2 centreOf(const std::string& path) const { return at(path).absolutePosition().xy() * 100.0f; }

    void pointer(PointerEvent::Type type, Vec2 at)
    {
        // Window pixels start at the top left with y down, so y is flipped: canvas (0, 300)
        // becomes window (640, 100).
        engine->queuePointer({type, {640 + at.x, 400 - at.y}});
        frame();
    }
    void tap(const std::string& path)
    {
        // Read once, so press and release land on the same point even if the press moves the node.
        Vec2 centre = centreOf(path);
        pointer(PointerEvent::Type::Down, centre);
        pointer(PointerEvent::Type::Up, centre);
    }
    void drag(Vec2 from, Vec2 to)
    {
        pointer(PointerEvent::Type::Down, from);
        // Quarter steps are exact in a float, so the loop runs four times and its last move lands
        // on `to` itself.
        for (float step = 0.25f; step <= 1.0f; step += 0.25f)
            pointer(PointerEvent::Type::Move, from + (to - from) * step);
        pointer(PointerEvent::Type::Up, to);
    }
    static void expectNear(Vec2 actual, Vec2 expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
    }
};

TEST_F(DemoScreen, TheSoundButtonPlaysTheClick)
{
    tap("Canvas/SoundButton");
    ASSERT_EQ(backend.plays().size(), 1u);
    EXPECT_EQ(backend.plays()[0].clip, "Sounds/Effects/click");
    EXPECT_FLOAT_EQ(backend.plays()[0].volume, 1.0f);
}

TEST_F(DemoScreen, ThePanelButtonFadesOnePanelOutAndTheOtherInWithinHalfASecond)
{
    auto& a = *at("Canvas/Panels/PanelA").get<PanelGroup>();
    auto& b = *at("Canvas/Panels/PanelB").get<PanelGroup>();

    tap("Canvas/PanelButton");
    advance(0.5);
    EXPECT_FLOAT_EQ(a.alpha, 0);
    EXPECT_FLOAT_EQ(b.alpha, 1);

    tap("Canvas/PanelButton");
    advance(0.5);
    EXPECT_FLOAT_EQ(a.alpha, 1);
    EXPECT_FLOAT_EQ(b.alpha, 0);
}

TEST_F(DemoScreen, TheExitButtonAsksToQuit)
{
    tap("Canvas/ExitButton");
    EXPECT_TRUE(backend.quitRequested());
}

TEST_F(DemoScreen, ATileDroppedOnTheSlotStaysThereAndOneDroppedElsewhereJumpsHome)
{
    Vec2 home = centreOf("Canvas/Tile");
    Vec2 slot = centreOf("Canvas/Slot");

    drag(home, slot);
    EXPECT_EQ(backend.logs(), (std::vector<std::string>{"dropped on slot"}));
    expectNear(centreOf("Canvas/Tile"), slot);

    drag(slot, {0, 300});
    // The count is still the one from the first drop: a drop away from the slot logs nothing.
    EXPECT_EQ(backend.logs().size(), 1u);
    expectNear(centreOf("Canvas/Tile"), home);
}

TEST_F(DemoScreen, TheTileFollowsTheFingerWhileHeld)
{
    Vec2 home = centreOf("Canvas/Tile");
    // The press is off centre on purpose. The tile's centre is then expected under the finger, at
    // home + (130, 60), not at home + (100, 50) as it would be if the grab offset were kept.
    pointer(PointerEvent::Type::Down, home + Vec2{30, 10});
    pointer(PointerEvent::Type::Move, home + Vec2{130, 60});
    expectNear(centreOf("Canvas/Tile"), home + Vec2{130, 60});
    pointer(PointerEvent::Type::Move, home + Vec2{-200, 100});
    expectNear(centreOf("Canvas/Tile"), home + Vec2{-200, 100});
}

TEST_F(DemoScreen, TheClockCountsSecondsAndTheSunTurnsSteadily)
{
    auto& seconds = *at("Canvas/Seconds").get<Text>();
    EXPECT_EQ(seconds.text, "Секунды: 0");

    advance(3.0);

    EXPECT_EQ(seconds.text, "Секунды: 3");
    // 3 s of a 12 s turn is 90 degrees, negative because the sun turns clockwise with y up.
    EXPECT_NEAR(at("Canvas/Sun").localEuler().z, -90.0f, 0.5f) << "a full turn in 12 s, linear";
}

}  // namespace
}  // namespace chitayka
