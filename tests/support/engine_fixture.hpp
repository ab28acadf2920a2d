#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/services/settings.hpp"
#include "support/test_backend.hpp"

namespace chitayka::testing {

// An engine on the headless backend, in virtual time at 60 frames a second.
//
// Frames fall on whole frames of virtual time counted from the start, as the
// scripted runner's do: a frame's time is derived from its number, so nothing
// drifts however many frames run, and the fixture's frames and a script's mix.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    TestBackend backend;
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine;

    explicit EngineFixture(uint64_t seed = 1234) : seed_(seed) { restartEngine(); }

    // A new engine on the same backend and the same stored settings, as a relaunched app has.
    void restartEngine()
    {
        engine.reset();
        backend.clearRecords();
        engine = std::make_unique<Engine>(backend, store, seed_);
    }

    void frame() { runFrameAt(wholeFramesSoFar() + 1); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) frame();
    }
    void advance(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // One frame `seconds` on, with none between: for long stretches of motion that is
    // linear, where a frame at every beat would tell nothing more. (The scripted runner
    // counts the engine's frames, not its time: no script runs after a leap.)
    void leap(double seconds) { runFrameAt(wholeFramesSoFar() + std::lround(seconds / kFrame)); }
    double now() const { return engine->time(); }

    // A canvas root of 1280 x 800 reference pixels, added to the engine.
    Node& addCanvas(const std::string& name = "Canvas")
    {
        auto root = std::make_unique<Node>(name);
        root->add<Canvas>();
        root->add<PointerInput>();
        return engine->addRoot(std::move(root));
    }

    // A UI child with a rectangle of the given size, centred at `position` in its parent.
    static Node& addRectChild(Node& parent, const std::string& name, Vec2 size, Vec2 position = {})
    {
        Node& child = parent.createChild(name);
        child.enableRect();
        child.rect().sizeDelta = size;
        child.rect().anchoredPosition = position;
        return child;
    }

private:
    long wholeFramesSoFar() const { return std::lround(engine->time() / kFrame); }
    void runFrameAt(long frameNumber) { engine->runFrame(static_cast<double>(frameNumber) * kFrame); }

    uint64_t seed_;
};

}  // namespace chitayka::testing
