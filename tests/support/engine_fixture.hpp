#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/services/settings.hpp"

namespace chitayka::testing {

// An engine on the headless backend, in virtual time at 60 frames a second.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    HeadlessBackend backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(backend, store, 1234);

    void frame() { engine->runFrame(static_cast<double>(engine->frameIndex() + 1) * kFrame); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) frame();
    }
    void advance(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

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
};

}  // namespace chitayka::testing
