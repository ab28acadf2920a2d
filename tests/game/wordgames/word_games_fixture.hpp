#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "games/wordgames/dragdrop/drop_rules.hpp"
#include "support/screen_fixture.hpp"

namespace chitayka::testing {

// A word game's screen from its packaged layout, played with a finger through the
// real hit testing and drag and drop.
class WordGameScreen : public ScreenFixture {
protected:
    WordGameScreen() : ScreenFixture({.screen = "", .seed = 7, .firstFrame = true}) {}

    // --- the finger ---

    // Picks up what lies under the finger at `from` and carries it over `to`, still held.
    void pickUpAndCarry(const Node& from, Vec2 to)
    {
        Vec2 start = screenPointOf(from);
        pointer(PointerEvent::Type::Down, start);
        for (int i = 1; i <= 4; ++i) pointer(PointerEvent::Type::Move, lerp(start, to, static_cast<float>(i) / 4));
    }
    void pickUpAndCarry(const Node& from, const Node& over) { pickUpAndCarry(from, screenPointOf(over)); }
    // The held tile on, over `over`.
    void carryOn(const Node& over)
    {
        Vec2 start = engine->input().pointerScreen(), end = screenPointOf(over);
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

    // --- what the child hears and sees ---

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
