// The window's first screen, its layout read and built on a thread of its own while the
// window opens: played the same way, every screen of the game shows frame for frame
// what it shows when its layout is loaded as the screen starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game_registry.hpp"
#include "app/game_setup.hpp"
#include "platform/desktop/data_folder.hpp"
#include "platform/desktop/layout_ahead.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/kit/pictures_in_sight.hpp"
#include "platform/services/settings.hpp"
#include "shell/screen_list.hpp"

namespace chitayka {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Played {
    bool started = false;
    std::vector<std::vector<DrawItem>> frames;
    std::vector<std::string> logs;
};

// Four seconds of the screen, a tap on its middle and one low on its left among them,
// each frame's items kept. One run at a time: the app manager is one for the whole process.
Played play(const std::string& screen, bool loadedAhead)
{
    Played played;
    DataFolder files(CHITAYKA_DATA_DIR);  // what the layout built ahead reads through: it outlives the engine
    HeadlessBackend backend(CHITAYKA_DATA_DIR);
    MemorySettingsStore store;
    auto engine = std::make_unique<Engine>(backend, store, 11);
    if (loadedAhead) {
        LayoutAhead loading(files, Screens::layoutFile(screen), registerGameClasses);
        played.started = setUpGame(*engine, screen, loading.take());
    } else {
        played.started = setUpGame(*engine, screen);
    }
    const std::vector<std::pair<int, Vec2>> taps{{60, {640, 400}}, {150, {200, 650}}};
    for (int frame = 1; frame <= 240; ++frame) {
        for (auto& [at, point] : taps) {
            if (frame == at) engine->queuePointer({PointerEvent::Type::Down, point});
            if (frame == at + 2) engine->queuePointer({PointerEvent::Type::Up, point});
        }
        engine->runFrame(frame * kFrame);
        played.frames.push_back(backend.lastFrame().items);
    }
    engine.reset();
    played.logs = backend.logs();
    return played;
}

TEST(FirstLayoutAhead, EveryScreenShowsFrameForFrameWhatItShowsLoadedAtTheStart)
{
    for (const std::string& screen : screenListNames()) {
        Played now = play(screen, false);
        Played ahead = play(screen, true);
        ASSERT_TRUE(now.started) << screen;
        EXPECT_TRUE(ahead.started) << screen;
        EXPECT_EQ(ahead.logs, now.logs) << screen;
        ASSERT_EQ(ahead.frames.size(), now.frames.size());
        for (std::size_t frame = 0; frame < now.frames.size(); ++frame)
            if (ahead.frames[frame] != now.frames[frame]) {
                ADD_FAILURE() << screen << ": frame " << frame + 1 << " differs";
                break;
            }
    }
}

// What the window decodes while it opens: the pictures of the menu's first frames, none
// of the panels that wait to open.
TEST(FirstLayoutAhead, TheMenusPicturesInSightAreThoseOfItsFirstFrames)
{
    DataFolder files(CHITAYKA_DATA_DIR);
    std::vector<std::string> pictures;
    LayoutAhead loading(files, Screens::layoutFile("Menu"), registerGameClasses,
                        [&pictures](const LoadedLayout& layout) { pictures = picturesInSight(layout.roots); });
    std::optional<LoadedLayout> menu = loading.take();
    ASSERT_TRUE(menu && menu->ok());
    for (const char* shown : {"ImagesLetter/солнце", "ImagesLetter/цветок", "UI/info", "UI/exit", "ImagesLetter/паровоз"})
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), shown), pictures.end()) << shown;
    for (const char* inAPanel : {"UI/back", "UI/next", "ImagesLetter/ракета"})
        EXPECT_EQ(std::find(pictures.begin(), pictures.end(), inAPanel), pictures.end()) << inAPanel;
}

}  // namespace
}  // namespace chitayka
