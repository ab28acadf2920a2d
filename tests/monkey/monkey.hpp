#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "monkey_rules.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/services/settings.hpp"

namespace chitayka::testing {

// A seeded monkey that plays the whole game as a child who cannot read yet:
// taps, double taps, drags, long presses, odd touches, back presses, typing and
// pauses (now and then a long look, while the tablet draws only 10 frames a
// second), on whatever it finds live on the screen (buttons, toggles, tiles that
// drag, the places they drop), in virtual time under the real hit testing. It
// knows no screen: it walks from the menu into whatever the menu leads to, and
// back. When the app closes it opens it again on the same settings, in another
// window shape. The same seed plays the same game.
class Monkey {
public:
    explicit Monkey(uint64_t seed);
    ~Monkey();

    // Plays `actions` actions, or until a rule breaks.
    void play(int actions);

    const MonkeyRules& rules() const { return rules_; }
    long events() const { return events_; }
    long frames() const { return frames_; }
    int launches() const { return launches_; }
    // Frames that drew only the subtrees that changed, each checked against a whole walk.
    long framesOfChangesOnly() const { return framesOfChangesOnly_; }
    // The last actions, oldest first, one a line, for a report.
    std::string recentActions() const;

private:
    void launch();
    // One frame of `seconds`, or of what a device takes when 0.
    void frame(double seconds = 0);
    void frames(int count);
    void checkDrawnAsAWhole();
    void pointer(PointerEvent::Type type, Vec2 at);
    void key(KeyEvent event);
    void note(const std::string& action);

    // One action of each kind.
    void tapWidget();
    void doubleTap();
    void tapAnywhere();
    void drag();
    void longPress();
    void grownUpHolds(Node& shape);
    void oddTouch();
    void back();
    void type();
    void pause();

    // What is live on the screen now, and not covered where a finger would touch it.
    std::vector<Node*> tappable() const;
    Node* gateShape() const;
    std::vector<Node*> draggable() const;
    std::vector<Node*> dropTargets() const;
    Node* pick(const std::vector<Node*>& nodes);
    // Often one that has come up since the last look, as a child taps what pops up,
    // or one this run has tapped least; else any.
    Node* pickTappable();
    bool underTheFinger(const Node& node, bool (*takes)(const Node&)) const;
    // A window point inside the node's rectangle, somewhere near its middle.
    Vec2 pointIn(const Node& node);
    // The window point at `share` of the node's rectangle ({0.5, 0.5}: its middle).
    Vec2 screenPointOf(const Node& node, Vec2 share) const;
    Vec2 anywhere();

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    std::mt19937_64 random_;
    MemorySettingsStore store_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Engine> engine_;
    MonkeyRules rules_;
    double now_ = 0;
    long events_ = 0;
    long frames_ = 0;
    long framesOfChangesOnly_ = 0;
    int launches_ = 0;
    std::deque<std::string> recent_;
    std::vector<NodeRef> seenTappable_;
    std::map<std::string, int> tapCounts_;  // by node path, over the whole run
};

}  // namespace chitayka::testing
