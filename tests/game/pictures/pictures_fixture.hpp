#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/input/input.hpp"
#include "platform/services/settings.hpp"

namespace chitayka::testing {

// The packaged data, with files that a test puts in their place ("Data/ExcessWord.json").
class PackagedWithChanges : public HeadlessBackend {
public:
    PackagedWithChanges() : HeadlessBackend(CHITAYKA_DATA_DIR) {}
    std::map<std::string, std::string> changed;

    std::optional<std::string> readPackagedFile(const std::string& path) const override
    {
        auto it = changed.find(path);
        return it != changed.end() ? std::optional<std::string>(it->second) : HeadlessBackend::readPackagedFile(path);
    }
};

// A screen of the picture games from its packaged layout, run by the game's own
// setup on the headless backend in virtual time at 60 frames a second and played
// with taps through the real hit testing.
template <class Script>
class PicturesScreen : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    PackagedWithChanges backend;
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine;

    void launch(const std::string& screen, uint64_t seed = 1)
    {
        engine.reset();
        backend.clearRecords();
        engine = std::make_unique<Engine>(backend, store, seed);
        ASSERT_TRUE(setUpGame(*engine, screen));
        frame();  // laid out, as a child first sees it
    }

    Script& game() const
    {
        auto* script = dynamic_cast<Script*>(engine->screens().controller());
        EXPECT_NE(script, nullptr) << "the screen " << engine->screens().currentName() << " has another controller";
        return *script;
    }

    void frame() { engine->runFrame(static_cast<double>(engine->frameIndex() + 1) * kFrame); }
    void advance(double seconds)
    {
        for (int i = static_cast<int>(seconds / kFrame + 0.5); i > 0; --i) frame();
    }
    double now() const { return engine->time(); }

    // A press and a release at the node's centre, one frame apart, as a finger;
    // or at `within`, a point of its rectangle from (0, 0) lower left to (1, 1) upper right.
    void tap(const Node& node, Vec2 within = {0.5f, 0.5f})
    {
        Vec2 at = screenPointOf(node, within);
        engine->queuePointer({PointerEvent::Type::Down, at});
        frame();
        engine->queuePointer({PointerEvent::Type::Up, at});
        frame();
    }
    void tap(const Component* widget)
    {
        ASSERT_NE(widget, nullptr);
        tap(widget->node());
    }

    // --- what the child hears and sees ---

    size_t heardSoFar() const { return backend.plays().size(); }
    std::vector<std::string> heardSince(size_t from) const
    {
        std::vector<std::string> clips;
        for (size_t i = from; i < backend.plays().size(); ++i) clips.push_back(backend.plays()[i].clip);
        return clips;
    }
    // Every text drawn in the last frame.
    std::vector<std::string> textsOnScreen() const
    {
        std::vector<std::string> texts;
        for (const DrawItem& item : backend.lastFrame().items)
            if (item.kind == DrawItem::Kind::Text && item.color.a > 0) texts.push_back(item.text);
        return texts;
    }
    // Its alpha as drawn: its own colour's through every panel group above it.
    static float drawnAlpha(const Node& node)
    {
        float alpha = groupStateOf(node).alpha;
        if (auto* graphic = node.get<Graphic>()) alpha *= graphic->color.a;
        return alpha;
    }
    // Whether a tap could press it now: switched on, active, under live panel groups.
    static bool live(const Node& node)
    {
        auto* button = node.get<Button>();
        GroupState groups = groupStateOf(node);
        return button && button->interactable && node.activeInHierarchy() && groups.interactable && groups.blocksInput;
    }
    std::string text(const Node& node) const
    {
        const Text* label = node.findInSubtree<Text>();
        return label ? label->text : std::string();
    }

    static constexpr const char* kClick = "Sounds/Effects/click";
    static constexpr const char* kRight = "Sounds/Effects/right";
    static constexpr const char* kWrong = "Sounds/Effects/wrong";

private:
    Vec2 screenPointOf(const Node& node, Vec2 within) const
    {
        Node* canvas = engine->canvasNode();
        Vec2 point = node.absoluteMatrix().apply(node.rectMin() + node.rectSize() * within);
        Vec2 local = canvas->absoluteMatrix().inverse().apply(point);
        Vec2 half = canvas->rectSize() * 0.5f;
        return engine->viewport().toScreen({half.x + local.x, half.y - local.y});
    }
};

}  // namespace chitayka::testing
