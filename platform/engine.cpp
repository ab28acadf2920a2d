#include "platform/engine.hpp"

#include <algorithm>
#include <chrono>

#include "platform/input/keys.hpp"

namespace chitayka {

Engine::Engine(Backend& backend, SettingsStore& settingsStore, uint64_t seed)
    : backend_(backend),
      labels_(backend.textMeasure()),
      tweens_(time_),
      routines_(time_, frame_),
      resources_(backend),
      settings_(settingsStore, [this](const std::string& line) { log(line); }),
      random_(seed),
      audio_(backend, time_),
      input_(roots_, [this] { return viewport(); }),
      screens_(std::make_unique<Screens>(*this)),
      services_{tweens_, routines_, *screens_, resources_, settings_, random_, audio_},
      wallStart_(std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count())
{
    resources_.useParentVoice(&parentVoice_);
}

Engine::~Engine()
{
    // Behaviours stop their routines as they go, so the trees go before the scheduler.
    roots_.clear();
    routines_.stopEverything();
}

void Engine::runFrame(double now)
{
    time_ = now;
    ++frame_;
    // Touches are judged against the window's present shape, which may have changed since the
    // last frame, and against cells where their grids place them: before a screen's first
    // frame (loaded at start-up, or between frames) no grid has placed its cells yet.
    layOutIfChanged();
    // Code of the game's own may change any node, and not all of its writes mark one.
    std::vector<PointerEvent> events;
    events.swap(pendingPointer_);
    if (!events.empty()) everythingChanged_ = true;
    for (const PointerEvent& e : events) input_.deliver(e);
    std::vector<KeyEvent> keys;
    keys.swap(pendingKeys_);
    if (!keys.empty()) everythingChanged_ = true;
    for (const KeyEvent& key : keys) deliverKey(key, screens_->controller());
    if (routines_.resumeDue() > 0) everythingChanged_ = true;
    tweens_.advance(time_);
    if (tweens_.lastAdvanceRanOtherCode()) everythingChanged_ = true;
    destroyPending();
    if (screens_->hasPending()) everythingChanged_ = true;
    screens_->processPending();
    backend_.present(handOffScenery(drawChanges()));
    for (size_t i = 0; i < frameHooks_.size(); ++i) frameHooks_[i]();  // by index: a hook may add one
}

bool Engine::nodeChanged(Node& node)
{
    if (writingOwnLayout_) return false;
    changed_.push_back(node.ref());
    return true;
}

void Engine::clearChangeMarks()
{
    for (NodeRef& ref : changed_)
        if (Node* node = ref.get()) node->clearChangeMark();
    changed_.clear();
    everythingChanged_ = false;
}

namespace {

// A canvas's own space is reference pixels around its centre; absolute space is
// the same with 100 reference pixels to the unit. The canvas takes the window's
// shape, so what a layout anchors to its edges stands at the window's edges.
void fitCanvasRoot(Node& root, Vec2 screenSize, EdgeInsets safeArea)
{
    auto* canvas = root.firstWithRole<Canvas>(kCanvas);
    if (!canvas) return;
    root.enableRect();
    RectTransform& r = root.rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {};
    r.sizeDelta = Viewport::canvasSizeFor(screenSize, canvas->referenceSize);
    root.setLocalScale({0.01f, 0.01f, 1});
    root.setLocalEuler({});
    float toReference = screenSize.x > 0 ? r.sizeDelta.x / screenSize.x : 1;
    canvas->fitTo(screenSize.y > screenSize.x,
                  {safeArea.left * toReference, safeArea.top * toReference, safeArea.right * toReference,
                   safeArea.bottom * toReference});
}

}  // namespace

Node& Engine::addRoot(std::unique_ptr<Node> root)
{
    everythingChanged_ = true;
    root->setHost(this);
    writingOwnLayout_ = true;
    fitCanvasRoot(*root, backend_.screenSize(), backend_.safeArea());
    writingOwnLayout_ = false;
    roots_.push_back(std::move(root));
    return *roots_.back();
}

std::unique_ptr<Node> Engine::takeRoot(Node& root)
{
    auto it = std::find_if(roots_.begin(), roots_.end(), [&root](auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    everythingChanged_ = true;
    std::unique_ptr<Node> taken = std::move(*it);
    roots_.erase(it);
    taken->setHost(nullptr);
    return taken;
}

Node* Engine::findRoot(std::string_view name) const
{
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

Node* Engine::find(std::string_view path) const
{
    size_t slash = path.find('/');
    Node* root = findRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->find(path.substr(slash + 1));
}

EdgeInsets Engine::safeAreaOf(const Node& root) const
{
    const auto* canvas = root.get<Canvas>();
    return canvas ? canvas->safeArea() : EdgeInsets{};
}

void Engine::fitCanvases()
{
    Vec2 screenSize = backend_.screenSize();
    bool wasWriting = writingOwnLayout_;
    writingOwnLayout_ = true;
    EdgeInsets safeArea = backend_.safeArea();
    for (auto& r : roots_) fitCanvasRoot(*r, screenSize, safeArea);
    writingOwnLayout_ = wasWriting;
}

void Engine::scheduleDestroy(Node& node) { pendingDestroy_.push_back(node.ref()); }

void Engine::destroyPending()
{
    // Destroying one node may schedule others (a behaviour's destructor); keep going until none is left.
    while (!pendingDestroy_.empty()) {
        std::vector<NodeRef> batch;
        batch.swap(pendingDestroy_);
        for (NodeRef& ref : batch) {
            Node* node = ref.get();
            if (!node) continue;
            std::unique_ptr<Node> doomed = node->parent() ? node->detach() : takeRoot(*node);
        }
    }
}

Node* Engine::canvasNode() const { return firstLiveCanvas(roots_); }

Vec2 Engine::canvasSize() const
{
    Node* canvas = canvasNode();
    Vec2 reference = canvas ? canvas->get<Canvas>()->referenceSize : Vec2{1280, 800};
    return Viewport::canvasSizeFor(backend_.screenSize(), reference);
}

Viewport Engine::viewport() const { return Viewport::fit(backend_.screenSize(), canvasSize()); }

bool Engine::isAnimating() const
{
    return tweens_.runningCount() > 0 || routines_.anyWaitingForFrame() || input_.isPressed() ||
           !pendingDestroy_.empty();
}

Motion Engine::motion() const
{
    if (!isAnimating()) return Motion::Still;
    bool beyondScenery = tweens_.anyRunningBeyondScenery() || routines_.anyWaitingForFrame() ||
                         input_.isPressed() || !pendingDestroy_.empty();
    return beyondScenery ? Motion::Moving : Motion::SceneryOnly;
}

FrameWait Engine::nextFrame(double now, double period, double alsoAt) const
{
    double wake = routines_.nextWakeTime();
    if (alsoAt >= 0 && (wake < 0 || alsoAt < wake)) wake = alsoAt;
    Motion moving = motion();
    // Scenery that the backend plays itself wants no frame until it ends.
    if (moving == Motion::SceneryOnly && scenery_.shown) {
        moving = Motion::Still;
        if (scenery_.endsAt >= 0 && (wake < 0 || scenery_.endsAt < wake)) wake = scenery_.endsAt;
    }
    return planWait(moving, now, wake, period);
}

}  // namespace chitayka
