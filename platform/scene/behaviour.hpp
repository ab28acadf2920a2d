#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/node.hpp"
#include "platform/motion/routine.hpp"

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
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Called before any behaviour of the screen starts (persistent managers set themselves up here).
    virtual void onAwake() {}
    virtual void onStart() {}

    // Drag and drop. A behaviour that answers true receives the events.
    virtual bool handlesDrag() const { return false; }
    virtual void onBeginDrag() {}
    virtual void onDrag() {}
    virtual void onEndDrag() {}
    virtual bool handlesDrop() const { return false; }
    virtual void onDrop() {}

    // Keys, for the screen's controller. A controller may take a key (a typing game
    // its letters, Backspace and Enter) and answers whether it did. A back key it
    // leaves presses `backKeyButton()` as a tap would, if a tap could press it now.
    virtual bool onKey(const KeyEvent& /*key*/) { return false; }
    virtual Button* backKeyButton() const { return nullptr; }

    // Named messages.
    using MessageHandler = std::function<void(const MessageArg&)>;
    void onMessage(std::string name, MessageHandler handler);
    void receiveMessage(std::string_view name, const MessageArg& arg);

    // Routines of this behaviour.
    void start(Routine routine);
    void stopAllRoutines();
    WakeAwaiter wait(float seconds) const;
    WakeAwaiter nextFrame() const;
    WakeAwaiter until(TweenRef tween) const;

    // The node that the layout bound to this behaviour's node or component field
    // `field`; none for any other field, and for a `nodes` field.
    NodeRef boundNode(std::string_view field) const;
    // Filled by the layout binder.
    void recordBoundNode(std::string field, NodeRef node);

    Engine& engine() const;
    Tweens& tweens() const;
    Screens& screens() const;
    Resources& resources() const;
    Settings& settings() const;
    Random& random() const;
    Audio& audio() const;

private:
    std::map<std::string, std::vector<MessageHandler>, std::less<>> messageHandlers_;
    std::map<std::string, NodeRef, std::less<>> boundNodes_;
    Routines* routines_ = nullptr;  // set when the first routine starts
};

}  // namespace chitayka
