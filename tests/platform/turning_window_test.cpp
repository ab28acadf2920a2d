// A window that turns between lying and upright, and a device that takes part of it
// (a notch, rounded corners, a home bar). A corner button marked to keep in the safe
// area stands its inset further in; a node with an upright pose takes it while the
// window stands and gives it back when it lies; the turn picture shows only upright,
// turns its phone over and over, and takes every touch while it shows.
#include <gtest/gtest.h>

#include <string>

#include "layout_fixture.hpp"

namespace chitayka {
namespace {

using testing::LayoutFixture;

// A backdrop, a safe corner button and an unmarked one, a middle button that stands
// taller when upright, and the turn picture over all of it.
constexpr const char* kTurningLayout = R"({"roots": [{
  "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "PointerInput"}],
  "children": [
    {"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "raycastTarget": false}]},
    {"name": "Back", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pos": [60, -60], "size": [100, 100],
                              "safeArea": true},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Plain", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pos": [-60, 60], "size": [100, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Middle", "rect": {"size": [200, 100]},
     "upright": {"rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pos": [0, -300]}, "scale": 2},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Turn", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image"}, {"type": "TurnPicture", "phone": "Canvas/Turn/Phone"}],
     "children": [{"name": "Phone", "rect": {"size": [300, 300]}, "components": [{"type": "Image"}]}]}
  ]}]})";

class TurningWindow : public LayoutFixture {
protected:
    TurningWindow() { addLayout("Turning", kTurningLayout); }

    void start(Vec2 window, EdgeInsets insets = {})
    {
        backend.setScreenSize(window);
        backend.setSafeArea(insets);
        ASSERT_TRUE(engine.screens().loadNow("Turning"));
        for (const char* name : {"Back", "Plain", "Middle"})
            engine.find(std::string("Canvas/") + name)->get<Button>()->addListener([this, name] { pressed += name; });
        frame();
    }
    void turn(Vec2 window)
    {
        backend.setScreenSize(window);
        frame();
    }
    void advance(double seconds)
    {
        for (int i = static_cast<int>(seconds / kFrame + 0.5); i > 0; --i) frame();
    }
    // Where the node's rectangle stands in the window: upper-left and lower-right corners.
    struct Box {
        Vec2 min, max;
        Vec2 centre() const { return (min + max) * 0.5f; }
    };
    Box inWindow(const std::string& path) const
    {
        const Node& n = *engine.find(path);
        const Node& canvas = *engine.canvasNode();
        Affine toCanvas = canvas.absoluteMatrix().inverse() * n.absoluteMatrix();
        Vec2 half = canvas.rectSize() * 0.5f;
        Vec2 a = toCanvas.apply(n.rectMin()), b = toCanvas.apply(n.rectMin() + n.rectSize());
        Viewport viewport = engine.viewport();
        return {viewport.toScreen({half.x + std::min(a.x, b.x), half.y - std::max(a.y, b.y)}),
                viewport.toScreen({half.x + std::max(a.x, b.x), half.y - std::min(a.y, b.y)})};
    }
    void tapWindow(Vec2 at)
    {
        engine.queuePointer({PointerEvent::Type::Down, at});
        frame();
        engine.queuePointer({PointerEvent::Type::Up, at});
        frame();
    }
    bool turnPictureShown() const { return engine.find("Canvas/Turn")->activeInHierarchy(); }

    std::string pressed;
};

struct Insets {
    const char* name;
    Vec2 window;
    EdgeInsets insets;  // window pixels
};

void PrintTo(const Insets& c, std::ostream* out) { *out << c.name; }

const Insets kInsets[] = {
    {"None", {1280, 800}, {}},
    {"PhoneNotchOnTheLeft", {844, 390}, {47, 0, 0, 21}},
    {"PhoneNotchOnTheRight", {844, 390}, {0, 0, 47, 21}},
    {"TabletRoundedCorners", {2048, 1536}, {24, 24, 24, 40}},
};

class SafeArea : public TurningWindow, public ::testing::WithParamInterface<Insets> {};

TEST_P(SafeArea, TheMarkedCornerButtonStandsItsInsetFurtherInAndIsPressedThereTheOthersStay)
{
    const Insets& c = GetParam();
    start(c.window, c.insets);
    float scale = engine.viewport().scale;

    // 10 reference pixels off its corner, as laid out, plus the insets of its two edges.
    Box back = inWindow("Canvas/Back");
    EXPECT_NEAR(back.min.x, c.insets.left + 10 * scale, 0.5f);
    EXPECT_NEAR(back.min.y, c.insets.top + 10 * scale, 0.5f);
    // Neither the unmarked corner button nor the backdrop moves.
    Box plain = inWindow("Canvas/Plain"), backdrop = inWindow("Canvas/Backdrop");
    EXPECT_NEAR(plain.max.x, c.window.x - 10 * scale, 0.5f);
    EXPECT_NEAR(plain.max.y, c.window.y - 10 * scale, 0.5f);
    EXPECT_NEAR(backdrop.min.x, 0, 0.5f);
    EXPECT_NEAR(backdrop.max.y, c.window.y, 0.5f);

    // The hit testing finds the button where it is drawn.
    tapWindow(back.centre());
    EXPECT_EQ(pressed, "Back");
}

INSTANTIATE_TEST_SUITE_P(Devices, SafeArea, ::testing::ValuesIn(kInsets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurningWindow, TheInsetsFollowTheDeviceWhenItTurns)
{
    engine.setDrawOnlyChanges(true);  // as the window and the page draw: the window's size alone stays
    start({844, 390}, {47, 0, 0, 21});
    EXPECT_NEAR(inWindow("Canvas/Back").min.x, 47 + 10 * engine.viewport().scale, 0.5f);
    backend.setSafeArea({0, 0, 47, 21});  // turned half round: the notch on the other side
    frame();
    float scale = engine.viewport().scale;
    EXPECT_NEAR(inWindow("Canvas/Back").min.x, 10 * scale, 0.5f);
}

TEST_F(TurningWindow, AnUprightPoseHoldsWhileTheWindowStandsAndTheLyingOneComesBackExactly)
{
    start({1280, 800});
    Node& middle = *engine.find("Canvas/Middle");
    RectTransform lying = middle.rect();
    Box before = inWindow("Canvas/Middle");

    turn({390, 844});
    float scale = engine.viewport().scale;
    Box upright = inWindow("Canvas/Middle");
    EXPECT_NEAR(upright.max.x - upright.min.x, 400 * scale, 0.5f) << "twice as wide";
    EXPECT_NEAR(upright.centre().x, 195, 0.5f);
    EXPECT_NEAR(upright.centre().y, 300 * scale, 0.5f) << "300 reference pixels below the top";

    turn({1280, 800});
    Box after = inWindow("Canvas/Middle");
    EXPECT_EQ(middle.rect().anchorMin, lying.anchorMin);
    EXPECT_EQ(middle.rect().anchoredPosition, lying.anchoredPosition);
    EXPECT_EQ(middle.localScale(), (Vec3{1, 1, 1}));
    EXPECT_NEAR(after.min.x, before.min.x, 0.01f);
    EXPECT_NEAR(after.min.y, before.min.y, 0.01f);
}

TEST_F(TurningWindow, TheTurnPictureShowsOnlyUprightTurnsItsPhoneAndTakesEveryTouch)
{
    start({1280, 800});
    EXPECT_FALSE(turnPictureShown());
    tapWindow(inWindow("Canvas/Middle").centre());
    EXPECT_EQ(pressed, "Middle");

    // A panel the screen copies in later, as the end panel is, with a button of its own.
    Node& late = engine.find("Canvas")->createChild("Late");
    late.enableRect();
    late.rect().sizeDelta = {1280, 2000};
    late.add<Image>();
    late.add<Button>().addListener([this] { pressed += "Late"; });

    pressed.clear();
    turn({390, 844});
    EXPECT_TRUE(turnPictureShown());
    EXPECT_EQ(engine.find("Canvas")->children().back().get(), engine.find("Canvas/Turn")) << "drawn over the rest";
    // The phone stands, turns a quarter round to lie, rests, and stands again.
    Node& phone = *engine.find("Canvas/Turn/Phone");
    float least = 360, most = -360;
    for (int i = 0; i < 4 * 60; ++i) {
        frame();
        least = std::min(least, phone.localEuler().z);
        most = std::max(most, phone.localEuler().z);
    }
    EXPECT_NEAR(least, 0, 0.01f);
    EXPECT_NEAR(most, 90, 0.01f);
    // Nothing of the screen below is pressed, wherever the finger lands.
    tapWindow(inWindow("Canvas/Middle").centre());
    tapWindow(inWindow("Canvas/Back").centre());
    EXPECT_EQ(pressed, "");
    late.setActive(false);

    turn({844, 390});
    EXPECT_FALSE(turnPictureShown());
    tapWindow(inWindow("Canvas/Middle").centre());
    EXPECT_EQ(pressed, "Middle");
    // Shown again on the next turn, from a standing phone.
    turn({768, 1024});
    EXPECT_TRUE(turnPictureShown());
    EXPECT_NEAR(phone.localEuler().z, 0, 0.01f);
}

}  // namespace
}  // namespace chitayka
