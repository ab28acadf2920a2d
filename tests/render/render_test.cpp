// Draws small scenes through the real window and checks the pixels that matter.
// Needs an X display; ctest runs it under a virtual one (xvfb-run).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/sdl/panel_cache.hpp"
#include "platform/sdl/rounded_rect.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "platform/sdl/texture_copies.hpp"
#include "window_support.hpp"

namespace chitayka {
namespace {

using testing::isNear;
using testing::looksLike;
using testing::rgbOf;
using testing::Rgb;

namespace fs = std::filesystem;

// The window is wider than the reference aspect: the canvas keeps the reference
// height and grows to 1600 × 800, drawn at half size, with the 1280 × 800 reference
// frame in its middle, 80 window pixels from either side. Canvas pixels in these
// tests are pixels of that frame.
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 400;
constexpr float kScale = 0.5f;
constexpr float kFrameLeft = 80;  // where the reference frame starts in the window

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
        if (!testing::hasDisplay()) GTEST_SKIP() << testing::kNoDisplay;
        dataFolder_ = fs::temp_directory_path() / ("chitayka-render-" + std::to_string(::getpid()));
        fs::create_directories(dataFolder_ / "fonts");
        fs::create_directories(dataFolder_ / "Test");
        fs::copy_file(fs::path(CHITAYKA_DATA_DIR) / "fonts/Andika-Regular.ttf", dataFolder_ / "fonts/Andika-Regular.ttf");

        SdlOptions options = testing::softwareWindow(kWindowWidth, kWindowHeight, dataFolder_.string());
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
    static int windowX(float canvasX) { return static_cast<int>(kFrameLeft + canvasX * kScale); }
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

struct OutlineCount {
    int fill = 0;     // pixels in the label's own colour
    int outline = 0;  // pixels in the outline's colour
    int fillLeft = 1 << 20, outlineLeft = 1 << 20;
};

class OutlineRender : public RenderTest {
protected:
    // A pale yellow letter on white, as the syllables board may draw one.
    const Vec2 center{640, 400};
    const Vec2 size{500, 400};
    const Rgb pale{255, 255, 128};
    const Rgb navy{29, 53, 87};

    Text& letter()
    {
        Image& ground = place("Ground", center, size).add<Image>();
        ground.color = {1, 1, 1, 1};
        Text& label = place("Letter", center, size).add<Text>();
        label.text = "Ш";
        label.fontSize = 240;
        label.color = {1, 1, 0.5f, 1};
        label.outlineColor = {29 / 255.0f, 53 / 255.0f, 87 / 255.0f, 1};
        return label;
    }

    OutlineCount count(const CapturedFrame& frame, Rgb outlineColour) const
    {
        OutlineCount n;
        Box box = windowBox(center, size);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                if (isNear(frame.at(x, y), pale, 6)) {
                    ++n.fill;
                    n.fillLeft = std::min(n.fillLeft, x);
                } else if (isNear(frame.at(x, y), outlineColour, 6)) {
                    ++n.outline;
                    n.outlineLeft = std::min(n.outlineLeft, x);
                }
            }
        return n;
    }
};

TEST_F(OutlineRender, OutlineRimsTheLettersUnderTheirFill)
{
    Text& label = letter();
    OutlineCount plain = count(render(), navy);
    EXPECT_GT(plain.fill, 300) << "the letter is drawn";
    EXPECT_EQ(plain.outline, 0) << "no outline was asked for";

    label.outlineWidth = 8;  // 4 window pixels at this scale
    OutlineCount rimmed = count(render(), navy);
    EXPECT_GT(rimmed.fill, plain.fill / 2) << "the fill is drawn over the outline, not hidden by it";
    EXPECT_GT(rimmed.outline, 300) << "the outline shows round the letter";
    EXPECT_NEAR(rimmed.fillLeft - rimmed.outlineLeft, 4, 1) << "the rim is as wide as asked, on the outside";
}

TEST_F(OutlineRender, OutlineFadesWithTheLabel)
{
    Text& label = letter();
    label.outlineWidth = 8;
    label.color.a = 0.5f;
    CapturedFrame frame = render();
    const Rgb halfNavy{(29 + 255) / 2, (53 + 255) / 2, (87 + 255) / 2};
    EXPECT_EQ(count(frame, navy).outline, 0) << "no rim stays at full strength";
    EXPECT_GT(count(frame, halfNavy).outline, 300) << "the rim is drawn at half strength";
}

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

TEST_F(RenderTest, TheCanvasTakesTheWindowsShapeAndFillsItWithoutMargins)
{
    // A backdrop stretched over the canvas, and a panel half beyond the reference frame's left edge.
    Node& backdrop = canvas_->createChild("Backdrop");
    backdrop.enableRect();
    backdrop.rect().anchorMin = {0, 0};
    backdrop.rect().anchorMax = {1, 1};
    backdrop.rect().sizeDelta = {0, 0};
    backdrop.add<Image>().color = {1, 0, 0, 1};
    place("Panel", {0, 400}, {200, 200}).add<Image>().color = {0, 0, 0, 1};
    CapturedFrame frame = render();

    EXPECT_EQ(engine_->canvasSize(), (Vec2{kWindowWidth / kScale, kWindowHeight / kScale}));
    for (auto [x, y] : {std::pair{0, 0}, {kWindowWidth - 1, 0}, {0, kWindowHeight - 1}, {kWindowWidth - 1, kWindowHeight - 1}})
        EXPECT_TRUE(looksLike(frame.at(x, y), kRed)) << "the backdrop at the window's corner " << x << ", " << y;
    int y = windowY(400);
    EXPECT_TRUE(looksLike(frame.at(windowX(40), y), kBlack)) << "in the reference frame";
    EXPECT_TRUE(looksLike(frame.at(windowX(-40), y), kBlack)) << "beyond it, where a margin was";
}

// Whether a box in the window is filled with `inside` up to its edges and no further,
// judged at the middle of each edge: a panel drawn at a stale size fails on one side.
::testing::AssertionResult fillsExactly(const CapturedFrame& frame, Box box, Rgb inside)
{
    int midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
    struct Probe {
        const char* where;
        int x, y;
        Rgb expected;
    };
    const Probe probes[] = {
        {"left edge", box.left, midY, inside},          {"beyond the left edge", box.left - 1, midY, kBackground},
        {"right edge", box.right - 1, midY, inside},    {"beyond the right edge", box.right, midY, kBackground},
        {"top edge", midX, box.top, inside},            {"beyond the top edge", midX, box.top - 1, kBackground},
        {"bottom edge", midX, box.bottom - 1, inside},  {"beyond the bottom edge", midX, box.bottom, kBackground},
    };
    for (const Probe& probe : probes) {
        ::testing::AssertionResult result = looksLike(frame.at(probe.x, probe.y), probe.expected);
        if (!result) return result << " at the " << probe.where;
    }
    return ::testing::AssertionSuccess();
}

// Whether each corner of a box is rounded by `radius` window pixels: open at its very
// corner, filled at a little under half the radius in from both edges. A corner
// stretched from a texture made for another size has the wrong radius and fails.
::testing::AssertionResult cornersRoundedBy(const CapturedFrame& frame, Box box, int radius, Rgb inside)
{
    int in = radius * 45 / 100;
    struct Corner {
        const char* name;
        int x, y, towardsX, towardsY;  // the corner pixel, and which way is inwards
    };
    const Corner corners[] = {{"upper left", box.left, box.top, 1, 1},
                              {"upper right", box.right - 1, box.top, -1, 1},
                              {"lower left", box.left, box.bottom - 1, 1, -1},
                              {"lower right", box.right - 1, box.bottom - 1, -1, -1}};
    for (const Corner& c : corners) {
        ::testing::AssertionResult open = looksLike(frame.at(c.x + c.towardsX, c.y + c.towardsY), kBackground);
        if (!open) return open << " at the " << c.name << " corner";
        ::testing::AssertionResult filled = looksLike(frame.at(c.x + c.towardsX * in, c.y + c.towardsY * in), inside);
        if (!filled) return filled << " inside the " << c.name << " corner";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(RenderTest, RoundedPanelsOfOneRadiusKeepTheirOwnSizesFromFrameToFrame)
{
    // Both have one radius; the small panel is drawn whole from a texture, the large one in pieces.
    const float radius = 20;
    const int radiusInWindow = static_cast<int>(radius * kScale);
    struct Panel {
        const char* name;
        Vec2 center, size, resized;
        Node* node = nullptr;
    };
    Panel panels[] = {{"small", {300, 400}, {120, 80}, {300, 200}}, {"large", {850, 400}, {400, 300}, {240, 200}}};
    for (Panel& panel : panels) {
        panel.node = &place(panel.name, panel.center, panel.size);
        Image& image = panel.node->add<Image>();
        image.color = {0, 0, 0, 1};
        image.cornerRadius = radius;
    }
    for (bool resized : {false, true}) {
        if (resized)
            for (Panel& panel : panels) panel.node->rect().sizeDelta = panel.resized;
        CapturedFrame frame = render();
        for (const Panel& panel : panels) {
            Box box = windowBox(panel.center, resized ? panel.resized : panel.size);
            EXPECT_TRUE(fillsExactly(frame, box, kBlack)) << panel.name << (resized ? ", resized" : "");
            EXPECT_TRUE(cornersRoundedBy(frame, box, radiusInWindow, kBlack)) << panel.name << (resized ? ", resized" : "");
        }
    }
}

TEST_F(RenderTest, PanelTakesANewColourOnTheNextFrame)
{
    const Vec2 center{640, 400}, size{160, 100};
    Image& panel = place("Panel", center, size).add<Image>();
    panel.cornerRadius = 20;
    panel.color = {0, 0, 0, 1};
    EXPECT_TRUE(fillsExactly(render(), windowBox(center, size), kBlack));
    panel.color = {1, 0, 0, 1};
    EXPECT_TRUE(fillsExactly(render(), windowBox(center, size), kRed));
}

TEST_F(RenderTest, SeeThroughRoundedPanelIsBlendedOnceEverywhere)
{
    // Drawn in pieces (fills between the corners, the corners from a texture), it must
    // show no seam where two pieces would overlap, and its corners must be as see-through.
    const Vec2 center{640, 400}, size{600, 400};
    const float radius = 80;
    Image& panel = place("Panel", center, size).add<Image>();
    panel.color = {0, 0, 0, 0.5f};
    panel.cornerRadius = radius;
    CapturedFrame frame = render();

    const Rgb halfBlack{70, 102, 121};
    Box box = windowBox(center, size);
    int r = static_cast<int>(radius * kScale), midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
    struct Probe {
        const char* where;
        int x, y;
    };
    const Probe probes[] = {
        {"centre", midX, midY},
        {"left strip", box.left + r / 2, midY},
        {"right strip", box.right - 1 - r / 2, midY},
        {"top, between the corners", midX, box.top + 1},
        {"where a corner meets a strip", box.left + r / 2, box.top + r},
        {"inside the upper left corner", box.left + r / 2, box.top + r / 2},
        {"in the upper left corner, by its rim", box.left + r / 2, box.top + r / 4},
        {"inside the lower right corner", box.right - 1 - r / 2, box.bottom - 1 - r / 2},
    };
    for (const Probe& probe : probes) EXPECT_TRUE(looksLike(frame.at(probe.x, probe.y), halfBlack)) << probe.where;
}

TEST_F(RenderTest, PanelsFillTheirRowsExactlyWhereverTheyStartAndEnd)
{
    // Opaque fills are cut into pieces where their rows meet lines of memory, 16 pixels
    // apart; whatever the start within a line and whatever the width, no pixel may be
    // missed and none beyond the panel filled.
    const int widths[] = {6, 15, 16, 17, 31, 47, 61, 62, 63, 100, 181};
    const int rowsEach = 2;
    struct Placed {
        int left, width, top;
    };
    std::vector<Placed> panels;
    int top = 0;
    for (int width : widths)
        for (int start = 0; start < 16; ++start, top += rowsEach) {
            int left = 96 + start;  // 96: a line's start, the reference frame's left edge being at 80
            Vec2 centerInCanvas{(static_cast<float>(left) + static_cast<float>(width) / 2 - kFrameLeft) / kScale,
                                (static_cast<float>(top) + rowsEach / 2.0f) / kScale};
            Vec2 sizeInCanvas{static_cast<float>(width) / kScale, rowsEach / kScale};
            place("Panel", centerInCanvas, sizeInCanvas).add<Image>().color = {0, 0, 0, 1};
            panels.push_back({left, width, top});
        }
    ASSERT_LE(top, kWindowHeight);
    CapturedFrame frame = render();

    for (const Placed& panel : panels) {
        for (int x = panel.left - 1; x <= panel.left + panel.width; ++x) {
            bool inside = x >= panel.left && x < panel.left + panel.width;
            ASSERT_TRUE(looksLike(frame.at(x, panel.top), inside ? kBlack : kBackground))
                << "a panel " << panel.width << " pixels wide from column " << panel.left << ", at column " << x;
        }
    }
}

TEST_F(RenderTest, PicturesAndLabelsFollowTheirSizeAndColourFromFrameToFrame)
{
    // Drawn the same way twice, a picture or a label is drawn from a copy made at its
    // size and in its colour: a change of either must show at once, not a frame late.
    const Vec2 pictureCenter{400, 400}, labelCenter{950, 400};
    Node& pictureNode = place("Picture", pictureCenter, {256, 256});
    Image& picture = pictureNode.add<Image>();
    picture.picture = Picture{"Test/halves"};
    Text& label = place("Label", labelCenter, {400, 300}).add<Text>();
    label.text = "дом";
    label.fontSize = 120;
    label.color = {0, 0, 0, 1};
    auto countInLabel = [&](const CapturedFrame& frame, Rgb colour) {
        Box box = windowBox(labelCenter, {400, 300});
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) count += isNear(frame.at(x, y), colour, 40) ? 1 : 0;
        return count;
    };
    auto halvesAt = [&](const CapturedFrame& frame, Vec2 size, Rgb left, Rgb right) {
        Box box = windowBox(pictureCenter, size);
        int midY = (box.top + box.bottom) / 2;
        return looksLike(frame.at(box.left + 1, midY), left) && looksLike(frame.at(box.right - 2, midY), right) &&
               looksLike(frame.at(box.left - 1, midY), kBackground) && looksLike(frame.at(box.right, midY), kBackground);
    };

    for (int i = 0; i < 3; ++i) {
        CapturedFrame frame = render();
        EXPECT_TRUE(halvesAt(frame, {256, 256}, kRed, kBlue)) << "frame " << i;
        EXPECT_GT(countInLabel(frame, kBlack), 200) << "frame " << i;
    }

    pictureNode.rect().sizeDelta = {160, 160};
    label.color = {1, 0, 0, 1};
    CapturedFrame frame = render();
    EXPECT_TRUE(halvesAt(frame, {160, 160}, kRed, kBlue)) << "after the picture shrank";
    EXPECT_GT(countInLabel(frame, kRed), 200) << "after the label turned red";
    EXPECT_EQ(countInLabel(frame, kBlack), 0) << "after the label turned red";

    picture.color = {0.5f, 0.5f, 0.5f, 1};
    frame = render();
    EXPECT_TRUE(halvesAt(frame, {160, 160}, {128, 0, 0}, {0, 0, 128})) << "after the picture was tinted";
}

TEST_F(RenderTest, SeeThroughBackdropShowsTheBackgroundNotTheFrameBefore)
{
    // An opaque backdrop over the whole canvas, which fills the window, makes clearing the
    // window needless. Once the backdrop fades, the window must be cleared again: left as
    // the last frame drew it, the old backdrop would show through.
    Image& backdrop = place("Backdrop", {640, 400}, {kWindowWidth / kScale, kWindowHeight / kScale}).add<Image>();
    backdrop.color = {0, 0, 0, 1};
    CapturedFrame frame = render();
    EXPECT_TRUE(looksLike(frame.at(kWindowWidth / 2, kWindowHeight / 2), kBlack)) << "opaque";

    backdrop.color = {0, 0, 0, 0.5f};
    frame = render();
    for (int x : {0, kWindowWidth / 2, kWindowWidth - 1})
        EXPECT_TRUE(looksLike(frame.at(x, kWindowHeight / 2), {70, 102, 121})) << "faded, at column " << x;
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

// The texture caches, on a software renderer that draws into memory: no display needed.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888));
        ASSERT_TRUE(target_) << SDL_GetError();
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
    }

    // A source texture of one colour, as the picture cache or the text renderer would make.
    TextureHandle solidTexture(int width, int height, SDL_Color color) const
    {
        SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
        TextureHandle texture(SDL_CreateTextureFromSurface(renderer_.get(), surface.get()));
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        return texture;
    }

    // What a texture looks like drawn over black, at the middle of the target.
    std::uint32_t drawnPixelOf(SDL_Texture* texture)
    {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture, nullptr, nullptr);
        SDL_RenderFlush(renderer_.get());
        return static_cast<const std::uint32_t*>(target_->pixels)[128 * target_->pitch / 4 + 128];
    }

    SurfaceHandle target_;
    RendererHandle renderer_;
};

TEST_F(TextureCacheTest, PanelTexturesStayWithinTheirBudgetWhileAPanelGrowsEveryFrame)
{
    const std::size_t budget = 200'000;
    PanelCache cache(*renderer_, budget);
    for (int frame = 0; frame < 300; ++frame) {
        // Each one well within the budget, all of them together many times over it.
        PanelShape shape = PanelShape::turned(60 + frame / 3, 100 + frame / 3, 20, static_cast<float>(frame));
        ASSERT_NE(cache.get(shape, {255, 200, 0, 255}, frame / 60.0), nullptr) << "frame " << frame;
        ASSERT_LE(cache.pixelsHeld(), budget) << "frame " << frame;
    }
}

TEST_F(TextureCacheTest, PanelTexturesNoFrameHasDrawnForAWhileAreLetGo)
{
    PanelCache cache(*renderer_);
    PanelShape old = PanelShape::upright(40, 40, 10), recent = PanelShape::upright(50, 30, 10);
    cache.get(old, {0, 0, 0, 255}, 0);
    cache.get(recent, {0, 0, 0, 255}, 5);
    cache.dropUnusedSince(3);
    EXPECT_EQ(cache.pixelsHeld(), recent.pixels());
}

TEST_F(TextureCacheTest, CopiesStayWithinTheirBudgetWhileAPictureGrowsEveryFrame)
{
    const std::size_t budget = 200'000;
    TextureCopies copies(*renderer_, budget);
    TextureHandle picture = solidTexture(64, 32, {255, 0, 0, 255});
    for (int frame = 0; frame < 300; ++frame) {
        // Each size held for two frames, so that every one is copied.
        int side = 100 + frame / 2;
        copies.get(*picture, side, side, {255, 255, 255, 255}, frame / 60.0);
        ASSERT_LE(copies.pixelsHeld(), budget) << "frame " << frame;
    }
    EXPECT_GT(copies.copiesHeld(), 0u);
}

// The sun rises growing frame by frame while the same picture stands still elsewhere:
// the sizes it has passed are let go, and the still one keeps its copy.
TEST_F(TextureCacheTest, APictureWhoseSizeAnimatesKeepsOnlyItsLatestCopies)
{
    TextureCopies copies(*renderer_);
    TextureHandle picture = solidTexture(64, 64, {255, 0, 0, 255});
    SDL_Color white{255, 255, 255, 255};
    SDL_Texture* still = copies.get(*picture, 40, 40, white, 0);
    for (int frame = 1; frame <= 120; ++frame) {
        double now = frame / 60.0;
        int side = 100 + frame;
        ASSERT_NE(copies.get(*picture, side, side, white, now), nullptr) << "frame " << frame;
        // Drawn again only now and then, as a dirty region reaches it.
        if (frame % 30 == 0) {
            ASSERT_EQ(copies.get(*picture, 40, 40, white, now), still) << "frame " << frame;
        }
    }
    EXPECT_LE(copies.copiesHeld(), 3u);
    EXPECT_LE(copies.pixelsHeld(), 3u * 220 * 220);
}

TEST_F(TextureCacheTest, TwoSourcesOfOneSizeAndColourNeverShareACopy)
{
    TextureCopies copies(*renderer_);
    TextureHandle red = solidTexture(8, 8, {255, 0, 0, 255}), blue = solidTexture(8, 8, {0, 0, 255, 255});
    SDL_Color white{255, 255, 255, 255};
    for (double now : {0.0, 1.0 / 60}) {
        copies.get(*red, 32, 32, white, now);
        copies.get(*blue, 32, 32, white, now);
    }
    SDL_Texture* redCopy = copies.get(*red, 32, 32, white, 2.0 / 60);
    SDL_Texture* blueCopy = copies.get(*blue, 32, 32, white, 2.0 / 60);
    ASSERT_TRUE(redCopy && blueCopy);
    EXPECT_TRUE(looksLike(drawnPixelOf(redCopy), kRed));
    EXPECT_TRUE(looksLike(drawnPixelOf(blueCopy), kBlue));
}

// Labels whose text changes every frame, as a word typed letter by letter or a counter.
class TextTextures : public TextureCacheTest {
protected:
    void SetUp() override
    {
        TextureCacheTest::SetUp();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        std::ifstream in(fs::path(CHITAYKA_DATA_DIR) / "fonts/Andika-Regular.ttf", std::ios::binary);
        fonts_ = std::make_unique<FontSet>(std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_TRUE(fonts_->hasFont());
    }
    void TearDown() override
    {
        fonts_.reset();
        TTF_Quit();
    }
    static TextRequest label(const std::string& text, int outline = 0) { return {text, 48, HAlign::Center, outline}; }

    std::unique_ptr<FontSet> fonts_;
};

TEST_F(TextTextures, StayWithinTheirBudgetWhileALabelChangesEveryFrame)
{
    const std::size_t budget = 200'000;
    TextRenderer texts(*renderer_, *fonts_, budget);
    std::string typed;
    for (int frame = 0; frame < 300; ++frame) {
        // Each one well within the budget, all of them together many times over it.
        typed = frame % 20 == 0 ? "ж" : typed + "ж";
        double now = frame / 60.0;
        ASSERT_NE(texts.render(label("Слов: " + std::to_string(frame)), now), nullptr);
        ASSERT_NE(texts.render(label(typed, frame % 2 ? 3 : 0), now), nullptr) << "frame " << frame;
        ASSERT_LE(texts.pixelsHeld(), budget) << "frame " << frame;
    }
    EXPECT_GT(texts.texturesHeld(), 2u) << "what fits the budget is kept for the frames to come";
}

TEST_F(TextTextures, WhatOneFrameDrawsStaysEvenPastTheBudget)
{
    TextRenderer texts(*renderer_, *fonts_, 10'000);
    std::vector<const RenderedText*> drawn;
    for (int i = 0; i < 10; ++i) drawn.push_back(texts.render(label("слово " + std::to_string(i)), 1.0));
    for (const RenderedText* rendered : drawn) {
        ASSERT_NE(rendered, nullptr);
        EXPECT_NE(rendered->texture, nullptr);
        EXPECT_GT(rendered->width, 0);
    }
    EXPECT_EQ(texts.texturesHeld(), 10u);
    // The next frame's new label makes room by letting go of the last frame's.
    ASSERT_NE(texts.render(label("слово 0"), 2.0), nullptr);
    ASSERT_NE(texts.render(label("другое"), 2.0), nullptr);
    EXPECT_EQ(texts.texturesHeld(), 2u);
    texts.dropUnusedSince(3.0);
    EXPECT_EQ(texts.pixelsHeld(), 0u);
}

// The area a shape covers, added up over its texture, is its own whatever its turn:
// a texture too small for a turned shape cuts its ends off, a wrong turn of the pixels
// back into the shape's axes spreads it.
TEST(PanelShapeCoverage, AddsUpToTheShapesAreaAtAnyTurn)
{
    struct Case {
        int width, height, radius;
    };
    const Case cases[] = {{32, 61, 15}, {150, 15, 0}, {6, 34, 3}, {80, 50, 12}};
    const float turns[] = {0, 1.1f, 30, 45, 89.5f, 90, 133, 179.5f};
    for (const Case& c : cases) {
        float r = static_cast<float>(c.radius);
        float area = static_cast<float>(c.width * c.height) - (4 - kPi) * r * r;
        for (float degrees : turns) {
            PanelShape shape = PanelShape::turned(c.width, c.height, c.radius, degrees);
            float covered = 0, onTheBorder = 0;
            for (int y = 0; y < shape.textureHeight(); ++y)
                for (int x = 0; x < shape.textureWidth(); ++x) {
                    float coverage = coverageAt(shape, x, y);
                    covered += coverage;
                    bool border = x == 0 || y == 0 || x == shape.textureWidth() - 1 || y == shape.textureHeight() - 1;
                    if (border) onTheBorder += coverage;
                }
            // Coverage from the distance to the outline is a little short on a shape a few pixels thin.
            EXPECT_NEAR(covered, area, area * 0.02f) << c.width << "x" << c.height << " r" << c.radius << " at " << degrees;
            EXPECT_EQ(onTheBorder, 0) << c.width << "x" << c.height << " r" << c.radius << " at " << degrees;
        }
    }
}

}  // namespace
}  // namespace chitayka
