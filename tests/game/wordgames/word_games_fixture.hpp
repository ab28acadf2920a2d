#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "games/wordgames/dragdrop/drop_rules.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/services/settings.hpp"
#include "shell/singleton.hpp"

namespace chitayka::testing {

inline constexpr const char* kTileSound = "Sounds/Effects/tile";
inline constexpr const char* kClickSound = "Sounds/Effects/click";
inline constexpr const char* kRightSound = "Sounds/Effects/right";
inline constexpr const char* kWrongSound = "Sounds/Effects/wrong";

// The packaged data, with files that a test lays over it (a list of its own).
class WordGameFiles : public HeadlessBackend {
public:
    WordGameFiles() : HeadlessBackend(CHITAYKA_DATA_DIR) {}
    std::map<std::string, std::string> files;

    std::optional<std::string> readPackagedFile(const std::string& path) const override
    {
        auto it = files.find(path);
        return it != files.end() ? std::optional<std::string>(it->second) : HeadlessBackend::readPackagedFile(path);
    }
    bool hasPackagedFile(const std::string& path) const override
    {
        return files.count(path) != 0 || HeadlessBackend::hasPackagedFile(path);
    }
};

// A word game's screen from its packaged layout, run by the game's own setup on
// the headless backend in virtual time, and played with a finger through the real
// hit testing and drag and drop.
class WordGameScreen : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    WordGameFiles backend;
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine;

    void launch(const std::string& screen)
    {
        engine.reset();
        backend.clearRecords();
        engine = std::make_unique<Engine>(backend, store, 7);
        ASSERT_TRUE(setUpGame(*engine, screen));
        frame();
    }

    void frame() { engine->runFrame(static_cast<double>(engine->frameIndex() + 1) * kFrame); }
    void advance(double seconds)
    {
        for (int i = static_cast<int>(seconds / kFrame + 0.5); i > 0; --i) frame();
    }
    double now() const { return engine->time(); }

    // --- the finger ---

    void pointer(PointerEvent::Type type, Vec2 at)
    {
        engine->queuePointer({type, at});
        frame();
    }
    void tap(const Node& node)
    {
        Vec2 at = screenCentreOf(node);
        pointer(PointerEvent::Type::Down, at);
        pointer(PointerEvent::Type::Up, at);
    }
    void tap(const Component* widget)
    {
        ASSERT_NE(widget, nullptr);
        tap(widget->node());
    }
    // Picks up what lies under the finger at `from` and carries it over `to`, still held.
    void pickUpAndCarry(const Node& from, Vec2 to)
    {
        Vec2 start = screenCentreOf(from);
        pointer(PointerEvent::Type::Down, start);
        for (int i = 1; i <= 4; ++i) pointer(PointerEvent::Type::Move, lerp(start, to, static_cast<float>(i) / 4));
    }
    void pickUpAndCarry(const Node& from, const Node& over) { pickUpAndCarry(from, screenCentreOf(over)); }
    // The held tile on, over `over`.
    void carryOn(const Node& over)
    {
        Vec2 start = engine->input().pointerScreen(), end = screenCentreOf(over);
        for (int i = 1; i <= 4; ++i) pointer(PointerEvent::Type::Move, lerp(start, end, static_cast<float>(i) / 4));
    }
    void letGo() { pointer(PointerEvent::Type::Up, engine->input().pointerScreen()); }
    void drag(const Node& tile, const Node& target)
    {
        pickUpAndCarry(tile, target);
        letGo();
    }
    // A point of the screen where nothing takes a drop: between the corner buttons, at the top.
    Vec2 nowhere() const { return engine->viewport().toScreen({640, 30}); }

    Vec2 screenCentreOf(const Node& node) const
    {
        Node* canvas = engine->canvasNode();
        Vec2 centre = node.absoluteMatrix().apply(node.rectMin() + node.rectSize() * 0.5f);
        Vec2 local = canvas->absoluteMatrix().inverse().apply(centre);
        Vec2 half = canvas->rectSize() * 0.5f;
        return engine->viewport().toScreen({half.x + local.x, half.y - local.y});
    }

    // --- what the child hears and sees ---

    size_t heardSoFar() const { return backend.plays().size(); }
    std::vector<std::string> heardSince(size_t from) const
    {
        std::vector<std::string> clips;
        for (size_t i = from; i < backend.plays().size(); ++i) clips.push_back(backend.plays()[i].clip);
        return clips;
    }
    // When `clip` was last heard since `from`; nullopt when it was not.
    std::optional<double> whenHeard(const std::string& clip, size_t from = 0) const
    {
        std::optional<double> at;
        for (size_t i = from; i < backend.plays().size(); ++i)
            if (backend.plays()[i].clip == clip) at = backend.plays()[i].time;
        return at;
    }

    // The same place, to far below a pixel (an absolute unit is 100 reference pixels).
    static ::testing::AssertionResult samePlace(Vec3 got, Vec3 expected)
    {
        if (std::abs(got.x - expected.x) < 1e-5f && std::abs(got.y - expected.y) < 1e-5f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at (" << got.x << ", " << got.y << "), expected (" << expected.x << ", "
                                             << expected.y << ")";
    }
    static std::string textOf(const Node& node) { return drop_rules::textOf(node); }
    static Color labelColour(const Node& node)
    {
        const Text* label = drop_rules::firstLabel(node);
        return label ? label->color : Color{};
    }
    static bool shown(const Component* widget) { return widget && widget->node().activeInHierarchy(); }
    static bool revertShown(const Node& slot)
    {
        const Node* revert = slot.find("RevertButton");
        return revert && revert->get<Image>()->enabled() && revert->get<Button>()->enabled();
    }
    // The panel groups of the screen, by their nodes' paths.
    std::map<std::string, float> groupAlphas() const
    {
        std::map<std::string, float> alphas;
        for (PanelGroup* group : engine->findAll<PanelGroup>()) alphas[group->node().path()] = group->alpha;
        return alphas;
    }
    Node* endPanel() const { return Singleton::instance ? Singleton::instance->newEndPanel.get() : nullptr; }
    std::string endPanelText() const
    {
        Node* panel = endPanel();
        Node* label = panel ? panel->find("pppp/Text") : nullptr;
        return label ? label->get<Text>()->text : std::string();
    }
};

inline ::testing::AssertionResult coloured(Color got, Color expected)
{
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    if (near(got.r, expected.r) && near(got.g, expected.g) && near(got.b, expected.b) && near(got.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ", " << expected.a << ")";
}

}  // namespace chitayka::testing
