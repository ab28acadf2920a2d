// The least a window of SDL2 costs on this display, as a yardstick for the game's own
// window figures: the same library, the same software window surface, the same size and
// beat, and nothing of the game. With `--first-frame-report` it fills the window once,
// presents it and says so, as the game does; with `--square SIDE` it paints a square of
// that side in a new colour 30 times a second, as the menu paints its turning sun, until
// it is asked to quit (SIGTERM or the window's close button).
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr double kFramesPerSecond = 30;
volatile std::sig_atomic_t quitAsked = 0;

void askToQuit(int) { quitAsked = 1; }

struct Options {
    bool firstFrameReport = false;
    int square = 0;
};

Options optionsFrom(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--first-frame-report") == 0) options.firstFrameReport = true;
        if (std::strcmp(argv[i], "--square") == 0 && i + 1 < argc) options.square = std::atoi(argv[++i]);
    }
    return options;
}

bool quitEventCame()
{
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) quit = true;
    return quit;
}

// A square of `side` pixels in a new colour every beat, a little to the side of the last.
void paintSquaresUntilAsked(SDL_Window& window, SDL_Surface& surface, int side)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    for (long frame = 0; !quitAsked && !quitEventCame(); ++frame) {
        SDL_Rect square{100 + static_cast<int>(frame % 50), 100, side, side};
        SDL_FillRect(&surface, &square, 0xff000000u | static_cast<Uint32>(frame * 2654435761u));
        SDL_UpdateWindowSurfaceRects(&window, &square, 1);
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>((frame + 1) / kFramesPerSecond)));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    auto startedAt = std::chrono::steady_clock::now();
    Options options = optionsFrom(argc, argv);
    std::signal(SIGTERM, askToQuit);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own surface, as the game draws on
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(surface, nullptr, 0xff88ccffu);
    SDL_UpdateWindowSurface(window);
    if (options.firstFrameReport) {
        std::chrono::duration<double, std::milli> sinceStart = std::chrono::steady_clock::now() - startedAt;
        std::fprintf(stderr, "first frame presented after %.2f ms\n", sinceStart.count());
    } else {
        paintSquaresUntilAsked(*window, *surface, options.square);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
