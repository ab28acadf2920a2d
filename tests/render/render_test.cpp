// Draws small scenes through the real window and checks the pixels that matter.
// Needs an X display; ctest runs it under a virtual one (xvfb-run).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;

// The window is wider than the canvas's aspect: the 1280 × 800 canvas is drawn at
// half size, 640 × 400, with margins of 80 pixels on either side.
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 400;
constexpr float kScale = 0.5f;
constexpr float kMargin = 80;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb rgbOf(std::uint32_t pixel)
{
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

::testing::AssertionResult looksLike(std::uint32_t pixel, Rgb expected, int tolerance = 3)
{
    Rgb got = rgbOf(pixel);
    if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
        std::abs(got.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel is (" << got.r << ", " << got.g << ", " << got.b
                                         << "), expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ")";
}

bool isDark(std::uint32_t pixel)
{
    Rgb c = rgbOf(pixel);
    return c.r + c.g + c.b < 200;
}

const Rgb kBackground{140, 204, 242};  // the display list's default sky colour
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kBlack{0, 0, 0};

// A rectangle in window pixels.
struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (DISPLAY is unset): run under xvfb-run";
        dataFolder_ = fs::temp_directory_path() / ("chitayka-render-" + std::to_string(::getpid()));
        fs::create_directories(dataFolder_ / "fonts");
        fs::create_directories(dataFolder_ / "Test");
        fs::copy_file(fs::path(CHITAYKA_DATA_DIR) / "fonts/Andika-Regular.ttf", dataFolder_ / "fonts/Andika-Regular.ttf");

        SdlOptions options;
        options.width = kWindowWidth;
        options.height = kWindowHeight;
        options.softwareRenderer = true;  // exact, repeatable pixels
        options.sound = false;
        options.dataFolder = dataFolder_.string();
        // Only the tests that run the loop take it: it bounds the run to a fifth of a second.
        options.screenshotPath = (dataFolder_ / "screenshot.png").string();
        options.screenshotAfter = 0.2;
        backend_ = std::make_unique<SdlBackend>(options);
        ASSERT_EQ(backend_->screenSize(), (Vec2{kWindowWidth, kWindowHeight}));
        writeHalvesPicture(dataFolder_ / "Test/halves.png");

        engine_ = std::make_unique<Engine>(*backend_, store_, 1);
        auto root = std::make_unique<Node>("Canvas");
        root->add<Canvas>();
        root->add<PointerInput>();
        canvas_ = &engine_->addRoot(std::move(root));
    }

    void TearDown() override
    {
        engine_.reset();
        backend_.reset();
        std::error_code ignored;
        if (!dataFolder_.empty()) fs::remove_all(dataFolder_, ignored);
    }

    // A 64 × 32 picture: red on the left half, blue on the right, so turns and mirrors show.
    static void writeHalvesPicture(const fs::path& path)
    {
        SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(surface);
        SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
        SDL_FillRect(surface.get(), &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        SDL_FillRect(surface.get(), &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(surface.get(), path.string().c_str()), 0) << IMG_GetError();
    }

    // A node under `parent` whose rectangle is centred on a canvas pixel (origin upper-left, y down);
    // under a node other than the canvas, the pixel is as if that node filled the canvas.
    static Node& place(Node& parent, const std::string& name, Vec2 canvasPixel, Vec2 size)
    {
        Node& node = parent.createChild(name);
        node.enableRect();
        node.rect().sizeDelta = size;
        node.rect().anchoredPosition = {canvasPixel.x - 640, 400 - canvasPixel.y};
        return node;
    }
    Node& place(const std::string& name, Vec2 canvasPixel, Vec2 size) { return place(*canvas_, name, canvasPixel, size); }

    CapturedFrame render()
    {
        backend_->captureNextFrame();
        engine_->runFrame(static_cast<double>(engine_->frameIndex() + 1) / 60);
        std::optional<CapturedFrame> frame = backend_->takeCapturedFrame();
        EXPECT_TRUE(frame) << SDL_GetError();
        return frame.value_or(CapturedFrame{});
    }

    // Where a canvas pixel lands in the window.
    static int windowX(float canvasX) { return static_cast<int>(kMargin + canvasX * kScale); }
    static int windowY(float canvasY) { return static_cast<int>(canvasY * kScale); }
    static Box windowBox(Vec2 canvasCenter, Vec2 size)
    {
        return {windowX(canvasCenter.x - size.x / 2), windowY(canvasCenter.y - size.y / 2),
                windowX(canvasCenter.x + size.x / 2), windowY(canvasCenter.y + size.y / 2)};
    }

    fs::path dataFolder_;
    MemorySettingsStore store_;
    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<Engine> engine_;
    Node* canvas_ = nullptr;
};

struct LabelCase {
    const char* name;
    std::string text;
    float fontSize;
    bool bestFit;
    Vec2 size;
    HAlign hAlign;
    float minInkWidth = 0;  // the least share of the box's width that the letters must span
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }

class LabelRender : public RenderTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelRender, TextIsDrawnInsideItsRectangleOnly)
{
    const LabelCase& c = GetParam();
    const Vec2 center{640, 400};
    Text& label = place("Label", center, c.size).add<Text>();
    label.text = c.text;
    label.color = {0, 0, 0, 1};
    label.fontSize = c.fontSize;
    label.bestFit = c.bestFit;
    label.minSize = 10;
    label.maxSize = 300;
    label.hAlign = c.hAlign;
    CapturedFrame frame = render();
    ASSERT_EQ(frame.width, kWindowWidth);

    Box box = windowBox(center, c.size);
    int inside = 0, outside = 0;
    int darkLeft = frame.width, darkRight = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            if (!isDark(frame.at(x, y))) continue;
            if (!box.contains(x, y)) {
                ++outside;
                continue;
            }
            ++inside;
            darkLeft = std::min(darkLeft, x);
            darkRight = std::max(darkRight, x + 1);
        }
    EXPECT_GT(inside, 100) << "the text should be drawn";
    EXPECT_EQ(outside, 0) << "the text should stay in its rectangle";
    switch (c.hAlign) {
        case HAlign::Left: EXPECT_LT(darkLeft - box.left, 8); break;
        case HAlign::Right: EXPECT_LT(box.right - darkRight, 8); break;
        case HAlign::Center: EXPECT_NEAR((darkLeft + darkRight) / 2.0, (box.left + box.right) / 2.0, 4); break;
    }
    EXPECT_GE(darkRight - darkLeft, c.minInkWidth * static_cast<float>(box.right - box.left));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelRender,
    ::testing::Values(
        // One line at 80 would be some 500 reference pixels wide: it has to wrap to stay inside.
        LabelCase{"WrapsWithinTheWidth", "Мама мыла раму", 80, false, {400, 400}, HAlign::Center},
        LabelCase{"BestFitShrinksLongText", "Поздравляю! Ты закончил уровень Слова!", 40, true, {300, 120}, HAlign::Center},
        // Three letters grown to the largest size that fits make a wide word, not one at the minimum size.
        LabelCase{"BestFitGrowsShortText", "кот", 10, true, {400, 300}, HAlign::Center, 0.5f},
        LabelCase{"AlignedLeft", "дом", 60, false, {600, 120}, HAlign::Left},
        LabelCase{"AlignedRight", "дом", 60, false, {600, 120}, HAlign::Right}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    Vec3 scale;
    float turnDegrees;  // counter-clockwise, as node rotations go
    // What lies half-way from the picture's centre towards each of its corners.
    Rgb upperLeft, upperRight, lowerLeft, lowerRight;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class PictureRender : public RenderTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureRender, PictureIsDrawnWhereItsNodeIsTurnedAndMirroredAsTheNodeIs)
{
    const PictureCase& c = GetParam();
    const Vec2 center{900, 300}, size{256, 256};
    Node& node = place("Picture", center, size);
    node.setLocalScale(c.scale);
    node.setLocalEuler({0, 0, c.turnDegrees});
    Image& image = node.add<Image>();
    image.picture = Picture{"Test/halves"};  // stretched over the square
    CapturedFrame frame = render();

    int x = windowX(center.x), y = windowY(center.y), quarter = static_cast<int>(size.x / 4 * kScale);
    EXPECT_TRUE(looksLike(frame.at(x - quarter, y - quarter), c.upperLeft)) << "upper left";
    EXPECT_TRUE(looksLike(frame.at(x + quarter, y - quarter), c.upperRight)) << "upper right";
    EXPECT_TRUE(looksLike(frame.at(x - quarter, y + quarter), c.lowerLeft)) << "lower left";
    EXPECT_TRUE(looksLike(frame.at(x + quarter, y + quarter), c.lowerRight)) << "lower right";
    EXPECT_TRUE(looksLike(frame.at(x - 3 * quarter, y - 3 * quarter), kBackground)) << "beyond its rectangle";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureRender,
    ::testing::Values(
        PictureCase{"Upright", {1, 1, 1}, 0, kRed, kBlue, kRed, kBlue},
        PictureCase{"Mirrored", {-1, 1, 1}, 0, kBlue, kRed, kBlue, kRed},
        // A quarter turn counter-clockwise brings the right (blue) half to the top.
        PictureCase{"TurnedCounterClockwise", {1, 1, 1}, 90, kBlue, kBlue, kRed, kRed},
        PictureCase{"TurnedClockwise", {1, 1, 1}, -90, kRed, kRed, kBlue, kBlue}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, PanelGroupAlphaFadesThePanelsInside)
{
    struct Case {
        float alpha;
        Rgb expected;
    };
    const Case cases[] = {{0, kBackground}, {0.5f, {70, 102, 121}}, {1, kBlack}};
    float x = 200;
    for (const Case& c : cases) {
        Node& group = place("Group", {x, 600}, {200, 200});
        group.add<PanelGroup>().alpha = c.alpha;
        place(group, "Panel", {640, 400}, {200, 200}).add<Image>().color = {0, 0, 0, 1};
        x += 300;
    }
    CapturedFrame frame = render();
    x = 200;
    for (const Case& c : cases) {
        EXPECT_TRUE(looksLike(frame.at(windowX(x), windowY(600)), c.expected)) << "group alpha " << c.alpha;
        x += 300;
    }
}

TEST_F(RenderTest, RoundedPanelLeavesItsCornersOpen)
{
    Image& panel = place("Panel", {640, 400}, {300, 200}).add<Image>();
    panel.color = {0, 0, 0, 1};
    panel.cornerRadius = 60;
    CapturedFrame frame = render();
    Box box = windowBox({640, 400}, {300, 200});
    EXPECT_TRUE(looksLike(frame.at(box.left + 2, box.top + 2), kBackground)) << "corner";
    EXPECT_TRUE(looksLike(frame.at(box.left + 2, (box.top + box.bottom) / 2), kBlack)) << "middle of the left edge";
    EXPECT_TRUE(looksLike(frame.at((box.left + box.right) / 2, box.top + 2), kBlack)) << "middle of the top edge";
}

TEST_F(RenderTest, TurnedPanelIsTurnedCounterClockwise)
{
    Node& bar = place("Bar", {640, 400}, {300, 30});
    bar.setLocalEuler({0, 0, 45});
    bar.add<Image>().color = {0, 0, 0, 1};
    CapturedFrame frame = render();
    // Turned up to the right: it runs from the lower left to the upper right on screen.
    EXPECT_TRUE(looksLike(frame.at(windowX(640 + 80), windowY(400 - 80)), kBlack)) << "upper right";
    EXPECT_TRUE(looksLike(frame.at(windowX(640 - 80), windowY(400 + 80)), kBlack)) << "lower left";
    EXPECT_TRUE(looksLike(frame.at(windowX(640 + 80), windowY(400 + 80)), kBackground)) << "lower right";
    EXPECT_TRUE(looksLike(frame.at(windowX(640 + 80), windowY(400)), kBackground)) << "where it lay unturned";
}

TEST_F(RenderTest, WhatLiesBeyondTheCanvasStaysOutOfTheMargins)
{
    // Half on the canvas, half beyond its left edge.
    place("Panel", {0, 400}, {200, 200}).add<Image>().color = {0, 0, 0, 1};
    CapturedFrame frame = render();
    int y = windowY(400);
    EXPECT_TRUE(looksLike(frame.at(windowX(40), y), kBlack)) << "on the canvas";
    EXPECT_TRUE(looksLike(frame.at(windowX(-40), y), kBackground)) << "in the margin";
}

// One press and release as SDL would deliver it, on a point of the window.
struct TapCase {
    const char* name;
    Uint32 down, up;  // SDL event types
    bool fromTouchScreen;
    Uint32 mouseId;  // SDL_TOUCH_MOUSEID: the mouse click SDL makes up for a touch
    Uint8 button;
    bool presses;
};

void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class WindowTap : public RenderTest, public ::testing::WithParamInterface<TapCase> {};

SDL_Event tapEvent(const TapCase& c, Uint32 type, Vec2 window)
{
    SDL_Event event{};
    event.type = type;
    if (c.fromTouchScreen) {
        event.tfinger.fingerId = 7;
        event.tfinger.x = window.x / kWindowWidth;
        event.tfinger.y = window.y / kWindowHeight;
    } else {
        event.button.which = c.mouseId;
        event.button.button = c.button;
        event.button.x = static_cast<Sint32>(window.x);
        event.button.y = static_cast<Sint32>(window.y);
    }
    return event;
}

TEST_P(WindowTap, PressesTheButtonUnderItOnlyWhenItIsTheChildsOwnTap)
{
    const TapCase& c = GetParam();
    Node& node = place("Button", {300, 200}, {200, 100});
    node.add<Image>();
    int presses = 0;
    node.add<Button>().addListener([&presses] { ++presses; });
    // A miss first, so that a tap landing anywhere would not pass for one on the button.
    for (Vec2 window : {Vec2{700, 300}, Vec2{230, 100}}) {
        SDL_Event down = tapEvent(c, c.down, window), up = tapEvent(c, c.up, window);
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
    }

    EXPECT_EQ(backend_->run(*engine_), 0);
    EXPECT_EQ(presses, c.presses ? 1 : 0);
    SurfaceHandle screenshot(IMG_Load((dataFolder_ / "screenshot.png").string().c_str()));
    ASSERT_TRUE(screenshot) << "the run ends with its screenshot written";
    EXPECT_EQ(screenshot->w, kWindowWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowTap,
    ::testing::Values(
        TapCase{"MouseClick", SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, false, 0, SDL_BUTTON_LEFT, true},
        TapCase{"FingerTap", SDL_FINGERDOWN, SDL_FINGERUP, true, 0, 0, true},
        TapCase{"MouseMadeUpForATouch", SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, false, SDL_TOUCH_MOUSEID,
                SDL_BUTTON_LEFT, false},
        TapCase{"RightButton", SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, false, 0, SDL_BUTTON_RIGHT, false}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chitayka
