// A window put away (minimised, hidden, its app in the background) runs nothing, and
// the game's clock does not count the time it was away. Needs an X display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/services/settings.hpp"
#include "window_support.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void pushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event windowEvent(SDL_Window& window, Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(&window);
    event.window.event = what;
    return event;
}

SDL_Event appEvent(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

struct AwayCase {
    const char* name;
    SDL_Event (*away)(SDL_Window&);
    SDL_Event (*back)(SDL_Window&);
};

void PrintTo(const AwayCase& c, std::ostream* out) { *out << c.name; }

class WindowAway : public ::testing::TestWithParam<AwayCase> {};

// The run ends at its screenshot, a fifth of a second of the game's time in: the time
// away (more than half a second) must not bring it sooner, nor count in the game's time.
TEST_P(WindowAway, RunsNothingAndItsClockStandsStillUntilItIsBack)
{
    if (!testing::hasDisplay()) GTEST_SKIP() << testing::kNoDisplay;
    fs::path screenshot = fs::temp_directory_path() / ("chitayka-away-" + std::to_string(::getpid()) + ".png");
    SdlOptions options = testing::softwareWindow(640, 400);
    options.screenshotPath = screenshot.string();
    options.screenshotAfter = 0.2;
    SdlBackend backend(options);
    MemorySettingsStore store;
    Engine engine(backend, store, 1);
    ASSERT_TRUE(setUpGame(engine, "Taxi"));
    // What the window system says of the new window comes before the test's own events.
    for (int i = 0; i < 5; ++i) {
        SDL_PumpEvents();
        SDL_Delay(20);
    }
    constexpr auto kAway = std::chrono::milliseconds(600);
    pushEvent(GetParam().away(backend.window()));
    std::thread comesBack([&] {
        std::this_thread::sleep_for(kAway);
        pushEvent(GetParam().back(backend.window()));
    });
    Clock::time_point started = Clock::now();
    int status = backend.run(engine);
    Clock::duration took = Clock::now() - started;
    comesBack.join();

    EXPECT_EQ(status, 0);
    EXPECT_GE(took, kAway) << "the run went on while the window was away";
    EXPECT_LT(engine.time(), 0.4) << "the time away counted in the game's clock";
    EXPECT_TRUE(fs::exists(screenshot));
    std::error_code ignored;
    fs::remove(screenshot, ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Events, WindowAway,
    ::testing::Values(
        AwayCase{"Minimised",
                 [](SDL_Window& w) { return windowEvent(w, SDL_WINDOWEVENT_MINIMIZED); },
                 [](SDL_Window& w) { return windowEvent(w, SDL_WINDOWEVENT_RESTORED); }},
        AwayCase{"Hidden",
                 [](SDL_Window& w) { return windowEvent(w, SDL_WINDOWEVENT_HIDDEN); },
                 [](SDL_Window& w) { return windowEvent(w, SDL_WINDOWEVENT_SHOWN); }},
        AwayCase{"MinimisedThenMaximised",
                 [](SDL_Window& w) { return windowEvent(w, SDL_WINDOWEVENT_MINIMIZED); },
                 [](SDL_Window& w) { return windowEvent(w, SDL_WINDOWEVENT_MAXIMIZED); }},
        AwayCase{"InTheBackground",
                 [](SDL_Window&) { return appEvent(SDL_APP_WILLENTERBACKGROUND); },
                 [](SDL_Window&) { return appEvent(SDL_APP_DIDENTERFOREGROUND); }}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chitayka
