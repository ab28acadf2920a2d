// The canvas takes the window's shape: it keeps the reference height in a window
// wider than the reference and the reference width in a narrower one, grows along
// the other axis and fills the window without margins. What a layout anchors to an
// edge stands at the window's edge, and the reference frame stays whole in the middle.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "layout_fixture.hpp"
#include "platform/headless/script_runner.hpp"

namespace chitayka {
namespace {

using testing::LayoutFixture;

// A backdrop over the whole canvas, a button in its upper right corner and one in the middle.
constexpr const char* kShapeLayout = R"({"roots": [{
  "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "PointerInput"}],
  "children": [
    {"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "raycastTarget": false}]},
    {"name": "Corner", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pos": [-60, -60], "size": [100, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Middle", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]}
  ]}]})";

struct Shape {
    const char* name;
    Vec2 window;
    Vec2 canvas;  // reference pixels
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

const Shape kShapes[] = {
    {"Tablet4x3", {1024, 768}, {1280, 960}},
    {"Screen16x10", {1280, 800}, {1280, 800}},
    {"SmallScreen16x10", {640, 400}, {1280, 800}},
    {"Phone20x9", {1600, 720}, {800.0f * 1600 / 720, 800}},
    {"Wide21x9", {2520, 1080}, {800.0f * 21 / 9, 800}},
    {"UprightPhone9x20", {720, 1600}, {1280, 1280.0f * 1600 / 720}},
};

class CanvasShape : public LayoutFixture {
protected:
    CanvasShape() { addLayout("Shape", kShapeLayout); }

    void start(Vec2 window)
    {
        backend.setScreenSize(window);
        ASSERT_TRUE(engine.screens().loadNow("Shape"));
        for (const char* name : {"Corner", "Middle"})
            engine.find(std::string("Canvas/") + name)->get<Button>()->addListener([this, name] { pressed += name; });
        frame();
    }
    // Where the last frame drew a node's rectangle, in window pixels.
    struct Drawn {
        Vec2 min, max;
    };
    Drawn drawn(size_t item) const
    {
        const DisplayList& list = backend.lastFrame();
        Viewport viewport = engine.viewport();
        const DrawItem& d = list.items.at(item);
        return {viewport.toScreen(d.center - d.size * 0.5f), viewport.toScreen(d.center + d.size * 0.5f)};
    }
    void tapWindow(Vec2 at)
    {
        engine.queuePointer({PointerEvent::Type::Down, at});
        frame();
        engine.queuePointer({PointerEvent::Type::Up, at});
        frame();
    }
    void script(const std::string& lines)
    {
        std::ostringstream out;
        std::istringstream in(lines);
        ScriptRunner runner(engine, backend, out);
        ASSERT_EQ(runner.run(in, "shape"), 0) << out.str();
    }

    std::string pressed;
};

class EveryShape : public CanvasShape, public ::testing::WithParamInterface<Shape> {};

TEST_P(EveryShape, TheCanvasGrowsToTheWindowsShapeAndAnchoredNodesFollowItsEdges)
{
    const Shape& shape = GetParam();
    start(shape.window);
    float scale = shape.window.x / shape.canvas.x;

    EXPECT_NEAR(engine.canvasSize().x, shape.canvas.x, 0.01f);
    EXPECT_NEAR(engine.canvasSize().y, shape.canvas.y, 0.01f);
    EXPECT_NEAR(engine.find("Canvas")->rectSize().x, shape.canvas.x, 0.01f);
    EXPECT_NEAR(backend.lastFrame().canvasSize.y, shape.canvas.y, 0.01f);
    EXPECT_NEAR(engine.viewport().offset.x, 0, 0.01f) << "no margin at the sides";
    EXPECT_NEAR(engine.viewport().offset.y, 0, 0.01f) << "no margin above and below";
    EXPECT_NEAR(engine.viewport().scale, shape.window.y / shape.canvas.y, 1e-4f) << "the aspect is kept";

    ASSERT_EQ(backend.lastFrame().items.size(), 3u);
    Drawn backdrop = drawn(0), corner = drawn(1), middle = drawn(2);
    EXPECT_NEAR(backdrop.min.x, 0, 0.5f);
    EXPECT_NEAR(backdrop.min.y, 0, 0.5f);
    EXPECT_NEAR(backdrop.max.x, shape.window.x, 0.5f);
    EXPECT_NEAR(backdrop.max.y, shape.window.y, 0.5f);
    EXPECT_NEAR(corner.max.x, shape.window.x - 10 * scale, 0.5f) << "10 reference pixels from the right edge";
    EXPECT_NEAR(corner.min.y, 10 * scale, 0.5f) << "10 reference pixels below the top edge";
    EXPECT_NEAR((middle.min.x + middle.max.x) / 2, shape.window.x / 2, 0.5f);
    EXPECT_NEAR((middle.min.y + middle.max.y) / 2, shape.window.y / 2, 0.5f);

    // Through the real hit testing: a finger near the window's corner, and the script's
    // pointer at the reference frame's centre, whatever the shape.
    tapWindow({shape.window.x - 12 * scale, 12 * scale});
    script("press 640 400\nrelease 640 400\n");
    EXPECT_EQ(pressed, "CornerMiddle");
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasShape, FollowsTheWindowWhenItChangesShapeBeforeTheNextTouchIsJudged)
{
    start({1280, 800});
    backend.setScreenSize({1600, 720});
    // A touch of the first frame after the change lands where the corner button now is.
    tapWindow({1590, 10});
    EXPECT_EQ(pressed, "Corner");
    EXPECT_NEAR(engine.canvasSize().x, 800.0f * 1600 / 720, 0.01f);
    EXPECT_NEAR(drawn(1).max.x, 1600 - 10 * 0.9f, 0.5f);

    backend.setScreenSize({1024, 768});
    frame();
    EXPECT_NEAR(engine.canvasSize().y, 960, 0.01f);
    EXPECT_NEAR(drawn(1).min.y, 10 * 0.8f, 0.5f);
}

}  // namespace
}  // namespace chitayka
