/*
 * Turns a random seed into a play session: it picks an action, queues pointer or key events on a
 * headless engine, and runs frames in virtual time until the actions are done or a rule breaks.
 * Events go to the engine and to the rules together, and reach the game in the next frame. After a
 * frame the drawing, sounds and logs are checked, and the app is relaunched if it asked to quit. A
 * frame can therefore destroy the tree, so actions turn nodes into window points first. Choices
 * share one generator: an added or reordered draw changes the rest of the play.
 */
#include "monkey.hpp"

#include <algorithm>
#include <cstdio>

#include "app/game_setup.hpp"
#include "platform/input/drag.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_catalogue.hpp"

namespace chitayka::testing {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr size_t kRecentActions = 40;
// Window shapes from a 4:3 tablet to a 20:9 phone.
const Vec2 kWindows[] = {{1280, 800}, {1024, 768}, {2000, 900}, {800, 600}, {2400, 1080}};
// Letters a child might type on a keyboard screen.
const char* const kLetters[] = {"а", "б", "в", "к", "о", "т", "ш", "щ", "ы", "ь", "я", "й", "ё"};

// A widget a tap could press now: switched on, interactable, and inside panel groups that take touches.
template <class Widget>
bool takesTaps(const Widget& widget)
{
    const Node& node = widget.node();
    if (!widget.isLive() || !widget.interactable || !node.hasRect()) return false;
    GroupState groups = groupStateOf(node);
    return groups.interactable && groups.blocksInput && groups.alpha > 0;
}

// Looser than takesTaps: neither the groups' interactable flag nor their alpha counts here, only
// that the node is active, has a rectangle and blocks input.
bool takesTouches(const Node& node)
{
    GroupState groups = groupStateOf(node);
    return node.activeInHierarchy() && node.hasRect() && groups.blocksInput;
}

// Asks only whether a widget is enabled, not whether it is interactable. A switched-off button
// lying on top thus still ends the climb in underTheFinger, and what lies beneath it is not taken
// for tappable.
bool hasEnabledWidget(const Node& node)
{
    auto* button = node.get<Button>();
    auto* toggle = node.get<Toggle>();
    return (button && button->enabled()) || (toggle && toggle->enabled());
}

bool hasEnabledDraggable(const Node& node)
{
    for (auto& component : node.components())
        if (dynamic_cast<Draggable*>(component.get()) && component->enabled()) return true;
    return false;
}

}  // namespace

// The first catalogue entry is the home screen for the rules. launch() runs in the body because it
// needs the generator, the settings store and the rules already built.
Monkey::Monkey(uint64_t seed) : random_(seed), rules_(gameCatalogue().front().screen) { launch(); }

// Left to themselves, members go in reverse order of declaration, so rules_ and the node
// references would go before the engine. Resetting here ends the engine, whose screen callback
// uses rules_ and backend_, while both still exist.
Monkey::~Monkey()
{
    engine_.reset();
    backend_.reset();
}

void Monkey::launch()
{
    // The old engine was built on the old backend, so it has to go before backend_ is replaced
    // below.
    engine_.reset();
    Vec2 window = kWindows[between(0, static_cast<int>(std::size(kWindows)) - 1)];
    backend_ = std::make_unique<HeadlessBackend>(CHITAYKA_DATA_DIR, window);
    // The engine's own seed is drawn from the monkey's generator, so one seed fixes both. store_
    // belongs to the monkey and outlives the engine, which is how settings carry over to the next
    // launch.
    engine_ = std::make_unique<Engine>(*backend_, store_, random_());
    engine_->setDrawOnlyChanges(true);
    // Must come before setUpGame: the first screen load is reported through the callback below,
    // and a reset after it would throw that load away.
    rules_.launched();
    // The count of plays is taken at the moment of the load, so that the rules can later tell the
    // old screen's sounds from the new one's within the same frame.
    engine_->screens().onChange(
        [this](const std::string& name) { rules_.screenLoaded(name, backend_->plays().size()); });
    now_ = 0;
    ++launches_;
    char line[64];
    std::snprintf(line, sizeof line, "launch %d in a window of %gx%g", launches_, static_cast<double>(window.x),
                  static_cast<double>(window.y));
    note(line);
    if (!setUpGame(*engine_, "")) rules_.breaks("the first screen did not load");
    frame();
}

void Monkey::frame(double seconds)
{
    // Mostly a steady 60 frames a second; now and then a slow frame, as on a busy tablet.
    if (seconds <= 0) seconds = chance(0.9) ? kFrame : std::uniform_real_distribution<double>(2 * kFrame, 0.1)(random_);
    now_ += seconds;
    engine_->runFrame(now_);
    ++frames_;
    checkDrawnAsAWhole();
    // Has to run before a relaunch, which replaces the backend and with it the sounds and logs of
    // this last frame.
    rules_.frameRan(engine_->time(), backend_->plays(), backend_->logs());
    if (backend_->quitRequested()) launch();
}

// A frame that drew only what changed shows what a walk of the whole tree would.
void Monkey::checkDrawnAsAWhole()
{
    if (!engine_->lastFrameDrewOnlyChanges()) return;
    ++framesOfChangesOnly_;
    const std::vector<DrawItem>& drawn = backend_->lastFrame().items;
    DisplayList whole = engine_->wholeTreeDisplayList();
    // Counts the items that agree from the start. Both lists must end there too: with 4 items
    // drawn, all equal to the first 4 of 5, `same` is 4 and the report names item 4, counted from
    // 0.
    std::size_t same = 0;
    while (same < drawn.size() && same < whole.items.size() && drawn[same] == whole.items[same]) ++same;
    if (same == drawn.size() && same == whole.items.size()) return;
    std::string what = same < whole.items.size() ? whole.items[same].picture + whole.items[same].text : "nothing";
    rules_.breaks("a frame drawn from its changes differs from the whole tree's at item " + std::to_string(same) +
                  " of " + std::to_string(whole.items.size()) + " (" + what + "), " +
                  std::to_string(drawn.size()) + " items drawn");
}

void Monkey::frames(int count)
{
    // Stops at the first broken rule, so the recent actions end close to the fault. A count of 0
    // runs nothing, and the next event then shares a frame with the last one.
    for (int i = 0; i < count && !rules_.broken(); ++i) frame();
}

void Monkey::pointer(PointerEvent::Type type, Vec2 at)
{
    // Only queued here; the engine takes it in the next runFrame. The rules count on this and date
    // the input to the coming frame, so a new kind of event must be reported to them in the same
    // way.
    engine_->queuePointer({type, at});
    rules_.input(MonkeyRules::Input::Pointer);
    ++events_;
}

void Monkey::key(KeyEvent event)
{
    // Read before the event is moved from in the next line.
    bool isBack = event.key == KeyEvent::Key::Back;
    engine_->queueKey(std::move(event));
    rules_.input(isBack ? MonkeyRules::Input::Back : MonkeyRules::Input::Typing);
    ++events_;
}

void Monkey::note(const std::string& action)
{
    char stamp[48];
    // A long screen name is cut to fit the buffer. Right after a launch the name is blank, since
    // the rules have just forgotten the screen.
    std::snprintf(stamp, sizeof stamp, "%8.3f s  %-10s ", now_, rules_.screen().c_str());
    recent_.push_back(stamp + action);
    // Relaunching does not clear the list, so a report can reach back into the launch before.
    if (recent_.size() > kRecentActions) recent_.pop_front();
}

std::string Monkey::recentActions() const
{
    std::string text;
    for (const std::string& line : recent_) text += line + "\n";
    return text;
}

void Monkey::play(int actions)
{
    struct Kind {
        int weight;
        void (Monkey::*act)();
    };
    static const Kind kinds[] = {
        {42, &Monkey::tapWidget}, {9, &Monkey::doubleTap}, {8, &Monkey::tapAnywhere}, {12, &Monkey::drag},
        {4, &Monkey::longPress},  {3, &Monkey::oddTouch},  {7, &Monkey::back},        {3, &Monkey::type},
        {6, &Monkey::pause},
    };
    // The weights add up to 94, so tapWidget has 42 chances in 94. Weights can be changed or kinds
    // added without touching the loop below.
    int total = 0;
    for (const Kind& kind : kinds) total += kind.weight;
    for (int i = 0; i < actions && !rules_.broken(); ++i) {
        // Looked up anew for each action, since the frames between may have changed the screen.
        // The chance is drawn only while the gate is shown.
        if (Node* gate = gateShape(); gate && chance(0.35)) {
            grownUpHolds(*gate);
            continue;
        }
        int roll = between(0, total - 1);
        for (const Kind& kind : kinds) {
            // Walks the table, taking off each weight passed. A roll of 45 is not below 42 and
            // becomes 3, which is below 9: a double tap. A roll of 51 becomes 9, then 0, and taps
            // anywhere.
            if (roll < kind.weight) {
                (this->*kind.act)();
                break;
            }
            roll -= kind.weight;
        }
        // Children touch again at once, or after a moment.
        frames(chance(0.6) ? between(0, 2) : between(3, 20));
    }
}

// --- the actions ---

void Monkey::tapWidget()
{
    Node* target = pickTappable();
    if (!target) return tapAnywhere();
    note("tap " + target->path());
    // Fixed before the first frame, because the press may change the screen or close the app and
    // take the target with it. The release lands on the same window point, whatever is there by
    // then.
    Vec2 at = pointIn(*target);
    pointer(PointerEvent::Type::Down, at);
    frames(between(1, 8));
    pointer(PointerEvent::Type::Up, at);
    frame();
}

void Monkey::doubleTap()
{
    Node* target = pickTappable();
    if (!target) return tapAnywhere();
    note("double tap " + target->path());
    Vec2 at = pointIn(*target);
    // Press and release go into separate frames. The second tap reuses the first one's point, so
    // if the first opened a screen, the second falls on whatever that screen shows there.
    for (int i = 0; i < 2; ++i) {
        pointer(PointerEvent::Type::Down, at);
        frame();
        pointer(PointerEvent::Type::Up, at);
        frames(between(1, 10));
    }
}

void Monkey::tapAnywhere()
{
    Vec2 at = anywhere();
    char line[64];
    std::snprintf(line, sizeof line, "tap at %.0f, %.0f", static_cast<double>(at.x), static_cast<double>(at.y));
    note(line);
    pointer(PointerEvent::Type::Down, at);
    frame();
    pointer(PointerEvent::Type::Up, at);
    frame();
}

void Monkey::drag()
{
    std::vector<Node*> tiles = draggable();
    // Prefers tiles that can be dragged, then any tappable widget. If there is neither, pick
    // returns null and the drag starts at a random point.
    Node* from = tiles.empty() ? pick(tappable()) : pick(tiles);
    std::vector<Node*> targets = dropTargets();
    Node* to = !targets.empty() && chance(0.7) ? pick(targets) : nullptr;
    Vec2 start = from ? pointIn(*from) : anywhere();
    Vec2 end = to ? pointIn(*to) : anywhere();
    note("drag " + (from ? from->path() : std::string("from anywhere")) + " to " +
         (to ? to->path() : std::string("anywhere")));
    pointer(PointerEvent::Type::Down, start);
    frame();
    int steps = between(2, 10);
    for (int i = 1; i <= steps && !rules_.broken(); ++i) {
        // The share of the way covered: with 4 steps it is 0.25, 0.5, 0.75 and 1, so the last move
        // already reaches the point of release.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        pointer(PointerEvent::Type::Move, start + (end - start) * t);
        frames(between(1, 2));
    }
    pointer(PointerEvent::Type::Up, end);
    frame();
}

// What the parents' gate asks a grown-up to hold, while it is shown; null elsewhere.
Node* Monkey::gateShape() const
{
    Behaviour* controller = engine_->screens().controller();
    // A screen may have no controller, and a controller may have no such node; both end in null.
    Node* shape = controller ? controller->boundNode("circleShape").get() : nullptr;
    return shape && shape->activeInHierarchy() ? shape : nullptr;
}

// A grown-up who comes by, reads the gate's instruction and holds that shape for a
// little over its three seconds.
void Monkey::grownUpHolds(Node& shape)
{
    Vec2 at = pointIn(shape);
    note("grown-up holds " + shape.path());
    pointer(PointerEvent::Type::Down, at);
    // At the steady 1/60 s, 200 frames already last 3.33 s; slow frames only lengthen the hold.
    frames(between(200, 240));
    pointer(PointerEvent::Type::Up, at);
    frame();
}

void Monkey::longPress()
{
    // Goes past pickTappable, so a long press changes neither the tap counts nor the list of
    // widgets already seen.
    Node* target = pick(tappable());
    Vec2 at = target ? pointIn(*target) : anywhere();
    note("long press " + (target ? target->path() : std::string("anywhere")));
    pointer(PointerEvent::Type::Down, at);
    frames(between(15, 60));
    // Half the time the finger slides off and lets go somewhere else, with no move event in
    // between.
    pointer(PointerEvent::Type::Up, chance(0.5) ? at : anywhere());
    frame();
}

// What a flaky touch screen sends: a release with no press, a move with no press, two presses in a row.
void Monkey::oddTouch()
{
    switch (between(0, 2)) {
    case 0:
        note("release with no press");
        pointer(PointerEvent::Type::Up, anywhere());
        break;
    case 1:
        note("move with no press");
        pointer(PointerEvent::Type::Move, anywhere());
        break;
    default:
        note("two presses, one release");
        pointer(PointerEvent::Type::Down, anywhere());
        frame();
        pointer(PointerEvent::Type::Down, anywhere());
        frame();
        pointer(PointerEvent::Type::Up, anywhere());
        break;
    }
    frame();
}

void Monkey::back()
{
    note("back");
    key({KeyEvent::Key::Back, {}});
    frame();
}

void Monkey::type()
{
    // Two of the four values, 2 and 3, fall to the default, so half of the typing is letters.
    switch (between(0, 3)) {
    case 0:
        note("type Backspace");
        key({KeyEvent::Key::Backspace, {}});
        break;
    case 1:
        note("type Enter");
        key({KeyEvent::Key::Enter, {}});
        break;
    default: {
        std::string letter = kLetters[between(0, static_cast<int>(std::size(kLetters)) - 1)];
        note("type " + letter);
        key({KeyEvent::Key::Text, letter});
    }
    }
    frame();
}

void Monkey::pause()
{
    // Long enough, now and then, for a run of syllables or an answer's animation to play out.
    int count = chance(0.15) ? between(150, 300) : between(5, 60);
    note("wait " + std::to_string(count) + " frames");
    frames(count);
}

// --- what is live ---

std::vector<Node*> Monkey::tappable() const
{
    std::vector<Node*> nodes;
    auto add = [this, &nodes](const auto& widget) {
        // A node that holds both a live button and a live toggle can be listed twice, and is then
        // twice as likely to be picked.
        if (takesTaps(widget) && underTheFinger(widget.node(), hasEnabledWidget)) nodes.push_back(&widget.node());
    };
    for (Button* button : engine_->findAll<Button>()) add(*button);
    for (Toggle* toggle : engine_->findAll<Toggle>()) add(*toggle);
    return nodes;
}

std::vector<Node*> Monkey::draggable() const
{
    std::vector<Node*> nodes;
    for (Component* component : engine_->findAll<Component>())
        if (dynamic_cast<Draggable*>(component) && component->isLive() && takesTouches(component->node()) &&
            underTheFinger(component->node(), hasEnabledDraggable))
            nodes.push_back(&component->node());
    return nodes;
}

// What a touch at the node's middle reaches, as the hit testing finds it: the
// nearest node at or above the one hit that `takes` the touch.
bool Monkey::underTheFinger(const Node& node, bool (*takes)(const Node&)) const
{
    // Goes from the node to the window and back to the canvas, the route of a real touch. A label
    // on a button is hit first and the climb ends at the button, so the button counts; under a
    // covering panel the climb never meets it.
    Node* hit = engine_->input().hitTest(engine_->viewport().toCanvas(screenPointOf(node, {0.5f, 0.5f})));
    while (hit && !takes(*hit)) hit = hit->parent();
    return hit == &node;
}

std::vector<Node*> Monkey::dropTargets() const
{
    std::vector<Node*> nodes;
    // Unlike the tiles, targets are not tested for being covered, so a drag may end on one that
    // something else hides.
    for (Component* component : engine_->findAll<Component>())
        if (dynamic_cast<DropTarget*>(component) && component->isLive() && takesTouches(component->node()))
            nodes.push_back(&component->node());
    return nodes;
}

Node* Monkey::pickTappable()
{
    std::vector<Node*> live = tappable();
    std::vector<Node*> fresh;
    for (Node* node : live) {
        // Seen means live at the last call, not ever: the list is replaced below, so a widget that
        // goes away and returns is fresh again.
        auto isNode = [node](const NodeRef& seen) { return seen.get() == node; };
        if (std::none_of(seenTappable_.begin(), seenTappable_.end(), isNode)) fresh.push_back(node);
    }
    seenTappable_.clear();
    for (Node* node : live) seenTappable_.push_back(node->ref());

    Node* chosen = nullptr;
    // With fresh widgets about, 40% of picks go to them, 24% to the least tapped and 36% to any.
    // With none, it is 40% least tapped and 60% any.
    if (!fresh.empty() && chance(0.4)) {
        chosen = pick(fresh);
    } else if (chance(0.4)) {
        // Curious: what this run has tapped least, so that every way out of a screen gets tried.
        std::vector<Node*> least;
        int fewest = 0;
        for (Node* node : live) {
            int count = tapCounts_[node->path()];
            // A smaller count starts the list again. Counts of 3, 1, 1 put the first node in, drop
            // it for the second, then add the third, leaving the two tapped once.
            if (least.empty() || count < fewest) least.clear(), fewest = count;
            if (count == fewest) least.push_back(node);
        }
        chosen = pick(least);
    } else {
        chosen = pick(live);
    }
    // Counted by path, not by node, so the count holds when a screen is loaded again or the app
    // relaunched. A double tap counts once.
    if (chosen) ++tapCounts_[chosen->path()];
    return chosen;
}

Node* Monkey::pick(const std::vector<Node*>& nodes)
{
    // The empty case must be caught first: between(0, -1) would break the distribution's rule that
    // low is not above high.
    return nodes.empty() ? nullptr : nodes[static_cast<size_t>(between(0, static_cast<int>(nodes.size()) - 1))];
}

Vec2 Monkey::pointIn(const Node& node)
{
    // Keeps off the outer fifth on each side: on a node 100 wide, touches fall between 20 and 80.
    std::uniform_real_distribution<float> share(0.2f, 0.8f);
    return screenPointOf(node, {share(random_), share(random_)});
}

Vec2 Monkey::screenPointOf(const Node& node, Vec2 share) const
{
    // Without a canvas there is nothing to map from, and the window's origin stands in.
    if (!engine_->canvasNode()) return {};
    return engine_->input().screenPointOf(node, share);
}

Vec2 Monkey::anywhere()
{
    Vec2 window = backend_->screenSize();
    // Values in braces are worked out from left to right, so x is drawn before y and a seed keeps
    // its points.
    return {std::uniform_real_distribution<float>(0, window.x)(random_),
            std::uniform_real_distribution<float>(0, window.y)(random_)};
}

}  // namespace chitayka::testing
