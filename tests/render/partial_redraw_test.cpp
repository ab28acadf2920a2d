// The frames that the software renderer draws in parts add up, pixel for pixel, to
// the frame drawn whole: the real menu, played in virtual time through the window.
// Needs an X display; ctest runs it under a virtual one (xvfb-run).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "window_support.hpp"

namespace chitayka {
namespace {

struct Moment {
    const char* name;
    double from;  // seconds into the menu when the second of frames starts
    int fewestPartial;  // of its 60 frames, at least this many drawn in parts
    bool walkOnlyChanges = false;  // as the window's own frames do: the list says what of it was drawn again
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

class PartialRedraw : public ::testing::TestWithParam<Moment> {
protected:
    void SetUp() override
    {
        if (!testing::hasDisplay()) GTEST_SKIP() << testing::kNoDisplay;
        backend_ = std::make_unique<SdlBackend>(testing::softwareWindow(1024, 640));
        engine_ = std::make_unique<Engine>(*backend_, store_, 1);
        ASSERT_TRUE(setUpGame(*engine_, "Menu"));
        engine_->setDrawOnlyChanges(GetParam().walkOnlyChanges);
    }
    void TearDown() override
    {
        engine_.reset();
        backend_.reset();
    }

    MemorySettingsStore store_;
    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<Engine> engine_;
};

TEST_P(PartialRedraw, ASecondOfTheMenuDrawnInPartsEndsAsTheWholeFrame)
{
    const Moment& moment = GetParam();
    // Up to the moment in big steps, then a second at sixty frames.
    for (double t = 0.5; t < moment.from; t += 0.5) engine_->runFrame(t);
    int partial = 0;
    for (int i = 1; i < 60; ++i) {
        engine_->runFrame(moment.from + i / 60.0);
        if (!backend_->lastDrawn().whole && !backend_->lastDrawn().isEmpty()) ++partial;
    }
    backend_->captureNextFrame();
    engine_->runFrame(moment.from + 1);
    std::optional<CapturedFrame> inParts = backend_->takeCapturedFrame();
    ASSERT_TRUE(inParts) << SDL_GetError();
    EXPECT_GE(partial, moment.fewestPartial) << "frames drawn in parts";

    std::optional<CapturedFrame> whole = backend_->redrawWholeAndCapture();
    ASSERT_TRUE(whole) << SDL_GetError();
    ASSERT_EQ(inParts->width, whole->width);
    ASSERT_EQ(inParts->height, whole->height);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < whole->height; ++y)
        for (int x = 0; x < whole->width; ++x)
            if (inParts->at(x, y) != whole->at(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    EXPECT_EQ(differing, 0) << "pixels that differ, the first at " << firstX << ", " << firstY;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, PartialRedraw,
    ::testing::Values(
        // The train drives in and the sun rises: most frames are drawn whole.
        Moment{"WhileTheTrainDrivesIn", 1, 0},
        // Only the sun moves: every frame is drawn in parts.
        Moment{"AfterTheTrainArrived", 9, 55},
        Moment{"AfterTheTrainArrivedWalkingOnlyChanges", 9, 55, true}),
    [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

// A resized window has a new surface, and the software renderer one for it: the next
// frame draws all of it, the part that was not there before included.
TEST(WindowResize, TheResizedWindowIsDrawnWholeAtItsNewSize)
{
    if (!testing::hasDisplay()) GTEST_SKIP() << testing::kNoDisplay;
    namespace fs = std::filesystem;
    fs::path screenshot = fs::temp_directory_path() / ("chitayka-resize-" + std::to_string(::getpid()) + ".png");
    SdlOptions options = testing::softwareWindow(800, 500);
    options.screenshotPath = screenshot.string();
    options.screenshotAfter = 0.5;
    SdlBackend backend(options);
    MemorySettingsStore store;
    Engine engine(backend, store, 1);
    ASSERT_TRUE(setUpGame(engine, "Letters"));
    engine.runFrame(0.1);  // drawn once at the first size

    SDL_SetWindowSize(&backend.window(), 1000, 600);
    ASSERT_EQ(backend.run(engine), 0);
    SurfaceHandle loaded(IMG_Load(screenshot.string().c_str()));
    std::error_code ignored;
    fs::remove(screenshot, ignored);
    ASSERT_TRUE(loaded) << IMG_GetError();
    SurfaceHandle shot(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
    ASSERT_EQ(shot->w, 1000);
    ASSERT_EQ(shot->h, 600);
    auto at = [&](int x, int y) { return testing::pixelAt(*shot, x, y); };
    // The syllables screen's background reaches every edge, the new ones too.
    const std::uint32_t background = 0xFFF4DC;
    for (auto [x, y] : {std::pair{999, 300}, std::pair{500, 599}, std::pair{999, 599}, std::pair{0, 599}})
        EXPECT_EQ(at(x, y), background) << x << ", " << y;
}

}  // namespace
}  // namespace chitayka
