// Читайка in a browser: the entry points that the page's JavaScript layer (web/) calls.
// The page owns the loop: it runs a frame when the game asks for one (an animation
// frame while something moves, a timer for the next timed wake-up), and when a touch,
// a key or a change of the window's size arrives.
#include <emscripten.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"
#include "platform/kit/mixer.hpp"
#include "platform/kit/pausable_clock.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/web/web_backend.hpp"
#include "platform/web/browser.hpp"
#include "platform/web/web_play_record_store.hpp"
#include "platform/web/web_settings_store.hpp"
#include "shell/game_catalogue.hpp"
#include "platform/web/web_voice_store.hpp"

namespace chitayka {
namespace {

// The one game of the page; it lives as long as the page.
struct WebGame {
    WebBackend backend;
    WebSettingsStore store;
    std::unique_ptr<WebPlayRecordStore> records;  // made at the start, with the page's database read
    WebVoiceStore voices;  // before the engine, which keeps a reference to it
    std::unique_ptr<Engine> engine;
    PausableClock clock;  // on the page's clock; stands still while the page is hidden
    std::string announced;  // the screen the page was last told of
};

WebGame& game()
{
    static WebGame* theGame = new WebGame();  // never destroyed: the page ends, not the program
    return *theGame;
}

// The browser's animation frames come at the display's rate; 60 a second where it says nothing.
constexpr double kFramePeriod = 1.0 / 60;

// The seconds until the next frame is due, as the engine plans it: 0 for the next
// animation frame, -1 when nothing will change until the player does something,
// otherwise the time of the frame, for which the page takes the animation frame nearest it.
double nextFrameDelay(Engine& engine, double now)
{
    FrameWait wait = engine.nextFrame(now, kFramePeriod);
    switch (wait.kind) {
        // While only scenery moves, a beat is left out: the frame is due two periods on.
        case FrameWait::Kind::NextBeat: return wait.beats > 1 ? wait.beats * kFramePeriod : 0;
        case FrameWait::Kind::Event: return -1;
        case FrameWait::Kind::EventOrTime: break;
    }
    return std::max(0.0, wait.until - now);
}

// The page names the loaded screen to assistive technology, by its catalogue title.
void tellThePageOfANewScreen(WebGame& g)
{
    const std::string& name = g.engine->screens().currentName();
    if (name.empty() || name == g.announced) return;
    g.announced = name;
    const CatalogueEntry* entry = findInCatalogue(name);
    browser::screenShown(name, entry && entry->title ? entry->title : "Читайка");
}

// A path from a screen root, or @field/path from a node bound to the screen's controller.
Node* resolveTarget(Engine& engine, const std::string& target)
{
    if (target.empty() || target[0] != '@') return engine.find(target);
    Behaviour* controller = engine.screens().controller();
    if (!controller) return nullptr;
    size_t slash = target.find('/');
    std::string field = target.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    Node* bound = controller->boundNode(field).get();
    if (!bound || slash == std::string::npos) return bound;
    return bound->find(target.substr(slash + 1));
}

}  // namespace
}  // namespace chitayka

using namespace chitayka;

extern "C" {

// A packaged file the page has: a text with its bytes, or a picture or recording it keeps itself.
EMSCRIPTEN_KEEPALIVE void chitayka_web_add_file(const char* path, const char* bytes, int size)
{
    if (bytes)
        game().backend.addFile(path, std::string(bytes, static_cast<std::size_t>(size)));
    else
        game().backend.addFile(path, std::nullopt);
}

EMSCRIPTEN_KEEPALIVE void chitayka_web_sound_decoded(const char* path, const float* samples, int count)
{
    game().backend.soundDecoded(path, std::vector<float>(samples, samples + std::max(0, count)));
}

// A parent's recording the page read from its database, before the game starts.
EMSCRIPTEN_KEEPALIVE void chitayka_web_add_voice(const char* name, const char* bytes, int size)
{
    game().voices.add(name, std::string(bytes, static_cast<std::size_t>(std::max(0, size))));
}

EMSCRIPTEN_KEEPALIVE void chitayka_web_resize(float width, float height) { game().backend.setScreenSize({width, height}); }

// Loads the first screen (the menu unless named); 0 when it can't be loaded.
EMSCRIPTEN_KEEPALIVE int chitayka_web_start(const char* firstScreen, double seed)
{
    WebGame& g = game();
    if (g.engine) return 1;
    if (!g.records) g.records = std::make_unique<WebPlayRecordStore>([](const std::string& line) { game().backend.log(line); });
    g.engine = std::make_unique<Engine>(g.backend, g.store, static_cast<uint64_t>(std::fabs(seed)));
    g.engine->setDrawOnlyChanges(true);  // nothing writes to the tree between the page's frames
    g.engine->usePlayRecords(*g.records);
    g.engine->useVoiceStore(g.voices);
    if (setUpGame(*g.engine, firstScreen)) return 1;
    g.engine.reset();
    return 0;
}

// Runs one frame at `now` (the page's clock in seconds); gives the delay until the next one.
EMSCRIPTEN_KEEPALIVE double chitayka_web_frame(double now)
{
    WebGame& g = game();
    if (!g.engine) return -1;
    // The game's clock starts with its first frame, as on the desktop.
    if (!g.clock.started()) g.clock.start(now);
    double gameTime = g.clock.gameTime(now);
    g.engine->runFrame(gameTime);
    tellThePageOfANewScreen(g);
    // Coming to rest, the canvas shows exactly what the last frame holds; so it does while
    // only scenery moves, or what stopped a fraction of a pixel short would stay so.
    if (g.engine->motion() != Motion::Moving) g.backend.settle();
    return nextFrameDelay(*g.engine, gameTime);
}

// The page was hidden (another tab, the tablet asleep, the browser in the background) and
// comes back at `now`, on the page's clock: the span between does not count in the game's.
EMSCRIPTEN_KEEPALIVE void chitayka_web_hide(double now) { game().clock.pause(now); }

EMSCRIPTEN_KEEPALIVE void chitayka_web_show(double now)
{
    WebGame& g = game();
    double away = g.clock.resume(now);
    if (g.engine) g.engine->skipWallClock(away);
}

// The game's clock, in seconds.
EMSCRIPTEN_KEEPALIVE double chitayka_web_time()
{
    WebGame& g = game();
    return g.engine ? g.engine->time() : 0;
}

EMSCRIPTEN_KEEPALIVE void chitayka_web_redraw_all() { game().backend.forgetShown(); }

// 1: the page plays looping scenery in a layer of its own (the default); 0: the canvas draws it.
EMSCRIPTEN_KEEPALIVE void chitayka_web_play_scenery(int on) { game().backend.setPlaysScenery(on != 0); }

// type: 0 down, 1 move, 2 up; a finger or pen has its id, the mouse has none.
EMSCRIPTEN_KEEPALIVE void chitayka_web_pointer(int type, int isFinger, double id, float x, float y)
{
    WebGame& g = game();
    if (!g.engine) return;
    PointerSource source{isFinger ? PointerSource::Kind::Finger : PointerSource::Kind::Mouse,
                         isFinger ? static_cast<std::int64_t>(id) : 0};
    PointerTracker& pointer = g.backend.pointer();
    std::optional<PointerEvent> event = type == 0   ? pointer.press(source, {x, y})
                                        : type == 1 ? pointer.move(source, {x, y})
                                                    : pointer.release(source, {x, y});
    if (event) g.engine->queuePointer(*event);
}

// The page lost the pointer (it went to the background, or the browser took the touch).
EMSCRIPTEN_KEEPALIVE void chitayka_web_pointer_cancel()
{
    WebGame& g = game();
    if (!g.engine) return;
    if (std::optional<PointerEvent> up = g.backend.pointer().cancel()) g.engine->queuePointer(*up);
}

// key: 0 back, 1 text, 2 backspace, 3 enter.
EMSCRIPTEN_KEEPALIVE void chitayka_web_key(int key, const char* text)
{
    WebGame& g = game();
    if (!g.engine || key < 0 || key > 3) return;
    g.engine->queueKey({static_cast<KeyEvent::Key>(key), text ? text : ""});
}

// The mixer's limiter, for the page's audio graph to shape its sum with.
EMSCRIPTEN_KEEPALIVE float chitayka_web_soft_limit(float sample) { return softLimit(sample); }

EMSCRIPTEN_KEEPALIVE const char* chitayka_web_screen()
{
    WebGame& g = game();
    return g.engine ? g.engine->screens().currentName().c_str() : "";
}

// Where a target's centre is, in canvas pixels, into out[0..1]; 0 when nothing matches.
EMSCRIPTEN_KEEPALIVE int chitayka_web_locate(const char* target, float* out)
{
    WebGame& g = game();
    if (!g.engine) return 0;
    Node* node = resolveTarget(*g.engine, target);
    if (!node) return 0;
    Vec2 at = g.engine->input().screenPointOf(*node);
    out[0] = at.x;
    out[1] = at.y;
    return 1;
}

// The words a target shows (its first label, itself or below), for a test to read; "" when none.
EMSCRIPTEN_KEEPALIVE const char* chitayka_web_text(const char* target)
{
    WebGame& g = game();
    Node* node = g.engine ? resolveTarget(*g.engine, target) : nullptr;
    const Text* label = node ? node->findInSubtree<Text>() : nullptr;
    return label ? label->text.c_str() : "";
}

}  // extern "C"
