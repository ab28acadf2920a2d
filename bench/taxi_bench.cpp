// The memory of the taxi's check in the real window after 1,000 taps on the screen's
// keys, a child's fingers at their fastest: a press and a release a frame apart, then
// the next tap a frame later (some 28 taps a second). Each run is a fresh child process
// on the display that DISPLAY names, a virtual one in the README's command: the game in
// its window, as the player starts it, with the check opened as a finished run of
// level 0 opens it, and the taps coming through SDL's event queue as a mouse's do.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.hpp"
#include "games/taxi/taxi_script.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/services/settings.hpp"
#include "shell/constants.hpp"

namespace chitayka::bench {
namespace {

constexpr int kTaps = 1000;
constexpr auto kTapHalf = std::chrono::milliseconds(17);  // a frame at 60 a second
// The check panel grows in over half a second and its touches wait for its fade (1 s).
constexpr auto kCheckOpens = std::chrono::milliseconds(1500);

bool hasDisplay(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    state.SkipWithError("no display (DISPLAY is unset): run the benchmark under xvfb-run, as the README shows");
    return false;
}

// What the finger types.
enum class Typing {
    OneKey,             // «ж» over and over: the widest word the field takes, then nothing more to type
    LettersAndDeletes,  // a letter of any key, and after every third a delete: the word never settles
};

// A node's centre in window pixels, once its panel stands at full size.
Vec2 windowCentreOf(const Engine& engine, const Node& node)
{
    Node* canvas = engine.canvasNode();
    Vec2 centre = node.absoluteMatrix().apply(node.rectMin() + node.rectSize() * 0.5f);
    Vec2 local = canvas->absoluteMatrix().inverse().apply(centre);
    Vec2 half = canvas->rectSize() * 0.5f;
    return engine.viewport().toScreen({half.x + local.x, half.y - local.y});
}

// Where the finger goes for each tap, in window pixels.
std::vector<Vec2> tapsFor(Engine& engine, TaxiScript& taxi, Typing typing)
{
    // The keys where they stand once the check panel has grown in.
    Node& panel = *taxi.checkPanel;
    Vec3 scale = panel.localScale();
    panel.setLocalScale({1, 1, 1});
    engine.resolveLayout();
    std::vector<Vec2> keys;
    Vec2 widest, remove = windowCentreOf(engine, taxi.removeButton->node());
    for (const auto& row : taxi.keyboardButtonsHolder->children())
        for (const auto& key : row->children()) {
            keys.push_back(windowCentreOf(engine, *key));
            if (key->findInSubtree<Text>()->text == "Ж") widest = keys.back();
        }
    panel.setLocalScale(scale);

    std::vector<Vec2> taps;
    std::mt19937 random(1);
    for (int i = 0; i < kTaps; ++i) {
        if (typing == Typing::OneKey) taps.push_back(widest);
        else taps.push_back(i % 4 == 3 ? remove : keys[random() % keys.size()]);
    }
    return taps;
}

void pushMouse(Uint32 type, Vec2 at)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&event);
}

long kibibytesOf(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return 0;
}

// In the child: the game in its window, the taps pushed in from beside its loop, then a
// quit. Writes the most memory the process held and what it holds at the end, in KiB, on
// `out`; the exit status says whether the run went through.
int typeInTheWindow(Typing typing, int out)
{
    SdlOptions options;
    options.dataFolder = CHITAYKA_DATA_DIR;
    options.seed = 1;
    SdlBackend backend(options);
    MemorySettingsStore store;
    Engine engine(backend, store, 1);
    if (!setUpGame(engine, "Taxi")) return 2;
    auto* taxi = dynamic_cast<TaxiScript*>(engine.screens().controller());
    if (!taxi || !taxi->checkPanel || !taxi->keyboardButtonsHolder || !taxi->removeButton) return 3;
    std::vector<Vec2> taps = tapsFor(engine, *taxi, typing);
    taxi->words = Constants::wordFirst;
    taxi->showCheckChild();

    std::thread finger([&taps] {
        std::this_thread::sleep_for(kCheckOpens);
        for (Vec2 at : taps) {
            pushMouse(SDL_MOUSEBUTTONDOWN, at);
            std::this_thread::sleep_for(kTapHalf);
            pushMouse(SDL_MOUSEBUTTONUP, at);
            std::this_thread::sleep_for(kTapHalf);
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    int status = backend.run(engine);
    finger.join();
    const long memory[2] = {kibibytesOf("VmHWM:"), kibibytesOf("VmRSS:")};
    bool typed = !taxi->wordInputText->text.empty();
    if (write(out, memory, sizeof memory) != sizeof memory) return 4;
    return status == 0 && typed ? 0 : 5;
}

// The time reported is the run's, taps and all. The memory: the most the process held at
// once, and what it held at the end, just after the last tap.
void taxiKeyTapsInTheWindow(benchmark::State& state, Typing typing)
{
    if (!hasDisplay(state)) return;
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        auto started = std::chrono::steady_clock::now();
        pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            // The game's developer log (a line for every vowel typed) would drown the figures.
            if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr); !quiet) _exit(6);
            int status = 1;
            try {
                status = typeInTheWindow(typing, pipeEnds[1]);
            } catch (const std::exception&) {
                status = 7;  // no window: the display would not open one
            }
            _exit(status);
        }
        close(pipeEnds[1]);
        long memory[2] = {0, 0};  // the most held at once, and what is held at the end
        bool reported = child > 0 && read(pipeEnds[0], memory, sizeof memory) == sizeof memory;
        close(pipeEnds[0]);
        int status = 0;
        if (child <= 0 || waitpid(child, &status, 0) != child || !reported || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::string failure = "the game in its window did not go through its taps (exit status " +
                                  std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
            state.SkipWithError(failure.c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        state.counters["taps"] = kTaps;
        state.counters["peak_MB"] = static_cast<double>(memory[0]) / 1024;
        state.counters["end_MB"] = static_cast<double>(memory[1]) / 1024;
    }
}
BENCHMARK_CAPTURE(taxiKeyTapsInTheWindow, oneKey, Typing::OneKey)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(taxiKeyTapsInTheWindow, lettersAndDeletes, Typing::LettersAndDeletes)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace chitayka::bench
