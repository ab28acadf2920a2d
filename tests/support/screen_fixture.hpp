#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"
#include "platform/headless/script_runner.hpp"
#include "shell/singleton.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka::testing {

// The effects that the screens play.
inline constexpr const char* kClick = "Sounds/Effects/click";
inline constexpr const char* kRight = "Sounds/Effects/right";
inline constexpr const char* kWrong = "Sounds/Effects/wrong";
inline constexpr const char* kTile = "Sounds/Effects/tile";
inline constexpr const char* kTrain = "Sounds/Effects/train";

// A real screen from its packaged layout, run by the game's own setup on the
// headless backend in virtual time, and played as a child plays it: taps through
// the real hit testing, or scripts of the scripted runner. A run can be launched
// again on the same stored settings, as a child opens the app again.
//
// Each screen's fixture derives from it with the screen's own way through and
// what it shows; it says in its constructor how its runs start.
class ScreenFixture : public EngineFixture {
protected:
    struct Launch {
        std::string screen;  // what launch() opens when told no other; empty: the app's first screen
        uint64_t seed;       // the run's shuffles
        bool firstFrame;     // launch runs a frame, so the screen stands laid out as a child first sees it
    };

    // Every event the runner printed since the launch, as it printed them ("1.533 screen FindWord").
    std::ostringstream events;
    // The scripted runner on the run's engine: scripts, and targets named as scripts name them.
    std::unique_ptr<ScriptRunner> runner;

    explicit ScreenFixture(Launch how) : EngineFixture(how.seed), how_(std::move(how)) {}

    // Starts the app afresh on `screen`, or the fixture's own when none is named.
    void launch(const std::string& screen = {})
    {
        closeApp();
        restartEngine();
        runner = std::make_unique<ScriptRunner>(*engine, backend, events);
        const std::string& first = screen.empty() ? how_.screen : screen;
        ASSERT_TRUE(openFirstScreen(first)) << "the screen \"" << first << "\" did not load:\n" << backend.logText();
        events.str("");
        if (how_.firstFrame) frame();
    }
    // How a run opens its first screen: with the game's classes and screen list.
    virtual bool openFirstScreen(const std::string& screen) { return setUpGame(*engine, screen); }
    // The app gone, the runner with it; the stored settings stay.
    void closeApp()
    {
        runner.reset();
        engine.reset();
    }

    // The screen's controller, as the class it is expected to be.
    template <class Script>
    Script& controllerAs() const
    {
        auto* script = dynamic_cast<Script*>(engine->screens().controller());
        EXPECT_NE(script, nullptr) << "the screen " << engine->screens().currentName() << " has another controller";
        return *script;
    }

    // --- the finger ---

    // Where a point of the node's rectangle stands on the screen: `within` from (0, 0)
    // at its lower-left corner to (1, 1) at its upper-right.
    Vec2 screenPointOf(const Node& node, Vec2 within = {0.5f, 0.5f}) const
    {
        return engine->input().screenPointOf(node, within);
    }
    // The finger down, moved or up at a screen point, in a frame of its own.
    void pointer(PointerEvent::Type type, Vec2 at)
    {
        engine->queuePointer({type, at});
        frame();
    }
    // A press and a release one frame apart, as the scripted runner's tap: at the node's
    // centre, or at `within` of its rectangle.
    void tap(const Node& node, Vec2 within = {0.5f, 0.5f})
    {
        Vec2 at = screenPointOf(node, within);
        pointer(PointerEvent::Type::Down, at);
        pointer(PointerEvent::Type::Up, at);
    }
    void tap(const Component* widget)
    {
        ASSERT_NE(widget, nullptr);
        tap(widget->node());
    }
    // A target as a script names it: a path, @field/path or "some text".
    void tap(const std::string& target)
    {
        Node* node = runner->resolve(target);
        ASSERT_NE(node, nullptr) << "nothing matches " << target;
        tap(*node);
    }

    // --- scripts ---

    // Runs a script and gives back what it printed, one event a line.
    std::string play(const std::string& script)
    {
        size_t before = events.str().size();
        std::istringstream in(script);
        EXPECT_EQ(runner->run(in, "test"), 0) << script;
        return events.str().substr(before);
    }
    // The node a script's target names.
    Node& at(const std::string& target) const
    {
        Node* node = runner->resolve(target);
        EXPECT_NE(node, nullptr) << target;
        return *node;
    }

    // --- what the child hears and sees ---

    size_t heardSoFar() const { return backend.plays().size(); }
    std::vector<std::string> heardSince(size_t from) const
    {
        std::vector<std::string> clips;
        for (size_t i = from; i < backend.plays().size(); ++i) clips.push_back(backend.plays()[i].clip);
        return clips;
    }
    std::vector<std::string> heard() const { return heardSince(0); }
    // The end panel the app manager shows over the screen, while it is there.
    Node* endPanel() const { return Singleton::instance ? Singleton::instance->newEndPanel.get() : nullptr; }

private:
    Launch how_;
};

}  // namespace chitayka::testing
