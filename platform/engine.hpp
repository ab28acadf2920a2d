#pragma once
// The engine (platform/, layer 5, the top of the core): the main header a game includes.
// It brings the whole game-facing API: the scene (nodes, rectangles, behaviours), the
// user interface (widgets, panel groups), motion (tweens, routines), input (the pointer,
// drag and drop), screens and the services (resources, settings, sound, randomness).
//
// ## Conventions
//
// ### Four coordinate spaces
//
// 1. Screen: window pixels. Origin at the window's upper-left corner, y down.
//    Pointer events arrive in it (PointerEvent, Input::pointerScreen, DragEvent::screen).
// 2. Canvas: reference pixels of the canvas as the window shows it. Origin at the
//    canvas's upper-left corner, y down. The canvas takes the window's shape: it
//    keeps the reference height or width, whichever fits, and grows along the other
//    axis, so that it fills the window and its reference frame of 1280 x 800 is
//    always wholly visible in the middle (canvasSize). It is scaled to the window at
//    one scale on both axes (Viewport maps screen to canvas and back). The display
//    list, hit testing and DragEvent::canvas use it.
// 3. A rectangle's local space: reference pixels, y up, origin at the node's own
//    pivot. A child's anchored position, offsets and size are written in its
//    parent's rectangle (Node::localPosition, rect(), rectMin/rectMax). The canvas
//    node's own local space has its origin at the canvas centre. A pointer point in
//    a node's space: PointerPosition::pointIn(node).
// 4. Absolute space: origin at the canvas centre, y up, one unit = 100 reference
//    pixels, so a jump of height 1 is a visible hop (Node::absolutePosition, the
//    jump tweens, DragEvent::absolute). A tile follows the finger, its pivot under
//    it, with `node().setAbsolutePosition(event.absolute)`.
//
// ### How code refers to its owner
//
// Code of a behaviour refers to the behaviour as `this`, always. Whatever the
// behaviour hands to something it does not own (a button's or a toggle's handler,
// a tween's completion, a screen hook) is wrapped in `whileAlive`, which makes the
// call do nothing once the behaviour is gone:
//
//     BackButton->addListener(whileAlive([this] { backAction(level); }));
//
// What a behaviour owns goes with it and uses `this` as it stands: its routines
// (member coroutines; `start` ties them to it, and its handle stops one) and the
// tweens of a value it keeps (`tweens().value(node(), field, ...)`). A helper
// object that a behaviour holds wraps its handlers in the behaviour's
// `whileAlive`. Anything else kept across frames (another node, component or
// behaviour) is held by a weak handle (NodeRef, Ref<T>) and checked before each
// use; raw pointers and references live within one call. Routines take their
// parameters by value and are never capturing lambdas.
//
// ### Names
//
// Names that come from the game's design are kept exactly as the design gives
// them, whatever their case: classes (`MenuScript`, `DragHandler`), operations
// (`SetupTrain`, `FadePanelGroups`, `ListenerForWords`), fields that a layout binds
// (`BackButton`, `_mode`, `m_IsColumn`), settings keys ("isSoundsOn"), node names and
// paths ("pppp/buttons/ButtonBack"), log lines. The engine's own names: types in
// CapitalisedWords, functions, fields and variables in lowerCamelCase, private
// members with a trailing underscore, constants as kName; files in snake_case.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "platform/drawn_subtrees.hpp"
#include "platform/input/drag.hpp"
#include "platform/input/input.hpp"
#include "platform/motion/routine.hpp"
#include "platform/motion/tween.hpp"
#include "platform/frame_pacer.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/scene_host.hpp"
#include "platform/scenery_handoff.hpp"
#include "platform/screens.hpp"
#include "platform/services/audio.hpp"
#include "platform/services/parent_voice.hpp"
#include "platform/services/play_record.hpp"
#include "platform/services/random.hpp"
#include "platform/services/resources.hpp"
#include "platform/services/settings.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

// The engine of one run: the loaded trees and every service the screens use.
//
// Each frame, in this order: layout is resolved, so that touches meet what the
// player sees; pointer events are delivered; routines whose wait is over resume;
// tweens advance in the order they were started; destroyed nodes go and a requested
// screen change happens; layout is resolved again and the display list is built and
// handed to the backend.
//
// A frame draws only what changed. A tween marks the node it moves (through the
// node's setters, or Node::markChanged for a component's value), and a frame where
// nothing else happened lays out and draws only the subtrees of the marked nodes,
// each into the stretch of the last frame's list that it had; the rest of the list
// stands. Anything that runs code of the game's own (a touch, a key, a routine, a
// tween's completion or setter), a tree that changes its shape, a new window size,
// or a subtree that now draws more or fewer items, has the frame walk the whole tree.
//
// A backend that plays looping scenery itself (Backend::playsScenery) is handed the one
// subtree that only scenery tweens move while nothing else does and nothing drawn later
// reaches into it; those tweens then need no frame until they end (see SceneryLayer).
class Engine final : public SceneHost, public ScreenHost {
public:
    Engine(Backend& backend, SettingsStore& settingsStore, uint64_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame at time `now` (seconds since the start).
    void runFrame(double now);
    // Queues a pointer event for the next frame.
    void queuePointer(const PointerEvent& event) { pendingPointer_.push_back(event); }
    // Queues a key for the next frame; it goes to the screen's controller with the pointer events.
    void queueKey(const KeyEvent& event) { pendingKeys_.push_back(event); }

    double time() const { return time_; }
    long frameIndex() const { return frame_; }

    // Root nodes of the loaded screens (persistent ones included), in draw order.
    const std::vector<std::unique_ptr<Node>>& roots() const override { return roots_; }
    Node& addRoot(std::unique_ptr<Node> root) override;
    std::unique_ptr<Node> takeRoot(Node& root) override;
    Node* findRoot(std::string_view name) const;
    // A node by path from the roots: "Canvas/LevelChoose/Level1".
    Node* find(std::string_view path) const;
    void scheduleDestroy(Node& node) override;
    void destroyPending();

    // Every live component of type T in the loaded trees, in tree order.
    template <class T>
    std::vector<T*> findAll(bool activeOnly = true) const
    {
        std::vector<T*> out;
        for (auto& r : roots_) r->collectInSubtree<T>(out, activeOnly);
        return out;
    }
    template <class T>
    T* findFirst(bool activeOnly = true) const
    {
        for (auto& r : roots_)
            if (T* t = r->findInSubtree<T>(activeOnly)) return t;
        return nullptr;
    }

    // The canvas that touches and drawing go through (the first live one).
    Node* canvasNode() const;
    // Its size in reference pixels: the reference size grown along one axis to the window's shape.
    Vec2 canvasSize() const;
    // Where the canvas sits in the window: it fills the window, without margins.
    Viewport viewport() const;

    // Fits the canvases to the window and has the grids place their cells.
    void resolveLayout();
    // Keeps every canvas root at the size for the window's shape (a layout may not move it).
    void fitCanvases();
    bool windowChanged() const;
    // The frame's display list, laid out as it is built: the canvases fitted and the grids
    // placed as resolveLayout does, in the same walk. The engine keeps the list and builds
    // the next frame's over it, reusing its memory.
    const DisplayList& buildDisplayList();
    // The same list made by a walk of the whole tree into a list of its own, leaving the
    // engine's as it is: what a frame that draws only what changed must equal.
    DisplayList wholeTreeDisplayList();
    // Nodes the last frame's display list visited (all of them, or the changed subtrees').
    std::size_t nodesVisitedLastFrame() const { return nodesVisited_; }
    // Whether the last frame drew only the changed subtrees, over the list of the one before.
    bool lastFrameDrewOnlyChanges() const { return drewOnlyChanges_; }
    // Frames draw only what changed. Only a loop that writes nothing to the tree between
    // frames (the window's, the browser's) may ask for it: a component's value written
    // from outside a frame marks no node. Off, every frame walks the whole tree.
    void setDrawOnlyChanges(bool on) { drawOnlyChanges_ = on; }
    // True while something moves or waits on the next frame: the loop must not sleep.
    bool isAnimating() const;
    // What moves: nothing, only scenery tweens, or more.
    Motion motion() const;
    // When the next frame is due, for a backend's loop to wait on: the next beat of the
    // display's `period` while something moves, is held or waits on the next frame (the
    // beat after it while only scenery moves);
    // otherwise the player's next touch or key, or the next timed step of a routine, or
    // `alsoAt` (a time of the backend's own; negative for none), whichever comes first.
    // `now` is on the clock of runFrame.
    FrameWait nextFrame(double now, double period, double alsoAt = -1) const;

    Backend& backend() override { return backend_; }
    Tweens& tweens() { return tweens_; }
    Routines& routines() { return routines_; }
    Screens& screens() { return *screens_; }
    Resources& resources() override { return resources_; }
    Settings& settings() { return settings_; }
    Random& random() { return random_; }
    Audio& audio() { return audio_; }
    Input& input() { return input_; }
    // The record of play; kept in memory unless a backend hands the engine its own store.
    PlayRecordStore& playRecords() { return *playRecords_; }
    void usePlayRecords(PlayRecordStore& store) { playRecords_ = &store; }
    // Real time for records of play: the wall clock when the engine started plus the
    // engine's own time, so that virtual time in a scripted run moves it too.
    WallMillis wallNow() const { return wallStart_ + static_cast<WallMillis>(time_ * 1000); }
    void setWallStart(WallMillis start) { wallStart_ = start; }
    // The app was away (hidden, minimised) for `seconds` that the engine's own time did not
    // count; the wall clock went on meanwhile.
    void skipWallClock(double seconds) { wallStart_ += static_cast<WallMillis>(std::llround(seconds * 1000)); }
    // Called at the end of every frame that runs; it asks for no frame of its own, so
    // a still screen stays still. For bookkeeping that follows play, such as the time on a screen.
    void afterEachFrame(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
    // A parent's recordings, played in place of the packaged ones; kept in memory
    // unless a backend hands the engine the device's store.
    ParentVoice& parentVoice() { return parentVoice_; }
    void useVoiceStore(VoiceStore& store) { parentVoice_.useStore(store); }
    void log(const std::string& line) override { backend_.log(line); }
    const SceneServices& services() override { return services_; }
    EdgeInsets safeAreaOf(const Node& root) const override;
    Engine& engine() override { return *this; }
    bool nodeChanged(Node& node) override;
    void treeChanged() override { everythingChanged_ = true; }

private:
    // The display list of a frame: the changed subtrees drawn again when that is all that
    // changed, else the whole tree.
    const DisplayList& drawChanges();
    bool redrawChangedSubtrees();
    // What the backend is given of the frame's list: all of it, or, while it plays the
    // scenery on its own, the list without what it plays (engine_scenery.cpp).
    const DisplayList& handOffScenery(const DisplayList& list);
    void clearChangeMarks();
    void layOutIfChanged();

    Backend& backend_;
    double time_ = 0;
    long frame_ = 0;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<NodeRef> pendingDestroy_;
    std::vector<PointerEvent> pendingPointer_;
    std::vector<KeyEvent> pendingKeys_;

    static constexpr double kLabelKeepSeconds = 3;
    DisplayList list_;
    LabelLayouts labels_;
    LabelRequest labelRequest_;  // kept for the memory of its text
    double lastLabelSweep_ = 0;
    Tweens tweens_;
    Routines routines_;
    Resources resources_;
    Settings settings_;
    Random random_;
    Audio audio_;
    Input input_;
    std::unique_ptr<Screens> screens_;
    SceneServices services_;
    MemoryPlayRecordStore memoryPlayRecords_;
    PlayRecordStore* playRecords_ = &memoryPlayRecords_;
    std::vector<std::function<void()>> frameHooks_;
    WallMillis wallStart_;

    // What changed since the last display list.
    std::vector<NodeRef> changed_;
    std::vector<Node*> changedSubtrees_;  // within a frame only
    std::vector<const Node*> tweenTargets_;  // within a frame only
    bool everythingChanged_ = true;
    bool writingOwnLayout_ = false;  // the engine's own writes mark nothing
    Vec2 drawnScreenSize_;
    EdgeInsets drawnSafeArea_;
    DrawnSubtrees drawnSubtrees_;
    std::vector<const Node*> itemOwners_;  // the node of each item of list_
    SceneryHandOff scenery_;
    std::size_t nodesVisited_ = 0;
    bool drawOnlyChanges_ = false;
    bool drewOnlyChanges_ = false;
    ParentVoice parentVoice_{settings_};
};

}  // namespace chitayka
