#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/motion/routine.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

class Engine;
class FieldBinder;
class Tweens;
class Screens;
class Resources;
class Settings;
class Random;
class Audio;
class Button;
struct KeyEvent;

// A component with code: controllers, drag handlers, slots. Its fields are bound
// from the layout, then every behaviour of the new tree wakes, then every one starts.
// A behaviour that a finger drags, or that takes drops, also derives from
// Draggable or DropTarget (platform/input/drag.hpp).
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Called before any behaviour of the screen starts (persistent managers set themselves up here).
    virtual void onAwake() {}
    // Called right before this behaviour's onStart: a base class readies here what
    // the onStart of every class derived from it relies on.
    virtual void onBeforeStart() {}
    virtual void onStart() {}

    // Asked of a screen's controller once its screen is built and bound, before the
    // screen shown goes and before anything wakes: only the bound fields are there.
    // A controller with nothing to show (its material is unusable) answers with the
    // log lines that say why; the new screen is then dropped and the shown one stays.
    virtual std::vector<std::string> reasonsNotToOpen() const { return {}; }

    // Keys, for the screen's controller. A controller may take a key (a typing game
    // its letters, Backspace and Enter) and answers whether it did. A back key it
    // leaves presses `backKeyButton()` as a tap would, if a tap could press it now.
    virtual bool onKey(const KeyEvent& /*key*/) { return false; }
    virtual Button* backKeyButton() const { return nullptr; }

    // `handler`, made safe to hand to anything that may outlive this behaviour (a
    // button, a toggle, a tween's completion, a screen hook): once the behaviour is
    // gone, calling it does nothing. So `[this]` inside is always safe:
    //   button->addListener(whileAlive([this] { openLevel(1); }));
    template <class Handler>
    auto whileAlive(Handler handler) const
    {
        return [alive = std::weak_ptr<char>(lifetime_), handler = std::move(handler)](auto&&... args) {
            if (!alive.expired()) handler(std::forward<decltype(args)>(args)...);
        };
    }

    // Routines of this behaviour: they go when it goes. `start` runs the routine at
    // once up to its first wait; its handle stops just that one, or is awaited.
    RoutineHandle start(Routine routine);
    void stopAllRoutines();
    WakeAwaiter wait(float seconds) const;
    WakeAwaiter nextFrame() const;
    WakeAwaiter until(TweenRef tween) const;

    // The node that the layout bound to this behaviour's node or component field
    // `field`; none for any other field, and for a `nodes` field.
    NodeRef boundNode(std::string_view field) const;
    // Filled by the layout binder.
    void recordBoundNode(std::string field, NodeRef node);

    // The engine of this behaviour's tree and its services. A behaviour runs only
    // in a tree that belongs to an engine.
    Engine& engine() const;
    Tweens& tweens() const;
    Screens& screens() const;
    Resources& resources() const;
    Settings& settings() const;
    Random& random() const;
    Audio& audio() const;

private:
    std::map<std::string, NodeRef, std::less<>> boundNodes_;
    Routines* routines_ = nullptr;  // set when the first routine starts
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();  // what whileAlive watches
};

}  // namespace chitayka
