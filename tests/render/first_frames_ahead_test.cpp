// The menu in the window as the game starts it: its layout built and its first pictures
// decoded on a thread of their own while the window opens. Its frames are, pixel for
// pixel, those of the menu loaded and decoded as it is drawn. Needs an X display; ctest
// runs it under a virtual one (xvfb-run).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_registry.hpp"
#include "app/game_setup.hpp"
#include "platform/desktop/data_folder.hpp"
#include "platform/desktop/layout_ahead.hpp"
#include "platform/engine.hpp"
#include "platform/kit/pictures_in_sight.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "window_support.hpp"

namespace chitayka {
namespace {

struct MenuFrames {
    std::size_t decodedAhead = 0;
    std::vector<CapturedFrame> frames;
};

// The first frame, then frames as the train comes in and stops, each captured whole.
MenuFrames playMenu(bool ahead)
{
    MenuFrames played;
    DataFolder files(CHITAYKA_DATA_DIR);
    DecodedPictures pictures;
    LayoutAhead loading(files, Screens::layoutFile("Menu"), registerGameClasses,
                        [ahead, &files, &pictures](const LoadedLayout& layout) {
                            if (!ahead) return;
                            pictures = decodePictures(picturesInSight(layout.roots),
                                                      [&files](const std::string& file) { return files.read(file); });
                        });
    MemorySettingsStore store;
    auto backend = std::make_unique<SdlBackend>(testing::softwareWindow(1280, 800));
    auto engine = std::make_unique<Engine>(*backend, store, 1);
    EXPECT_TRUE(setUpGame(*engine, "Menu", loading.take()));
    played.decodedAhead = pictures.size();
    backend->adoptDecodedPictures(std::move(pictures));
    double t = 0;
    for (double until : {0.0, 1.0, 2.5, 5.0}) {
        for (; t < until; t += 1.0 / 30) engine->runFrame(t);
        engine->runFrame(until);
        std::optional<CapturedFrame> frame = backend->redrawWholeAndCapture();
        EXPECT_TRUE(frame) << SDL_GetError();
        if (frame) played.frames.push_back(std::move(*frame));
    }
    engine.reset();
    return played;
}

TEST(FirstFramesAhead, TheMenuWithItsPicturesDecodedAheadLooksAsTheMenuDecodingThemAsDrawn)
{
    if (!testing::hasDisplay()) GTEST_SKIP() << testing::kNoDisplay;
    MenuFrames asDrawn = playMenu(false);
    MenuFrames ahead = playMenu(true);
    EXPECT_GE(ahead.decodedAhead, 8u) << "the sun, the flowers, the mushroom, the butterfly and the buttons' icons";
    ASSERT_EQ(ahead.frames.size(), asDrawn.frames.size());
    for (std::size_t i = 0; i < asDrawn.frames.size(); ++i) {
        ASSERT_EQ(ahead.frames[i].pixels.size(), asDrawn.frames[i].pixels.size());
        EXPECT_TRUE(ahead.frames[i].pixels == asDrawn.frames[i].pixels) << "frame " << i << " differs";
    }
}

}  // namespace
}  // namespace chitayka
