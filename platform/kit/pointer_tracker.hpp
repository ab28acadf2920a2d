#pragma once

#include <cstdint>
#include <optional>

#include "platform/backend.hpp"

namespace chitayka {

// Where a press comes from: the mouse, or one finger of a touch screen.
struct PointerSource {
    enum class Kind { Mouse, Finger };
    Kind kind = Kind::Mouse;
    std::int64_t finger = 0;  // the touch's finger id; unused for the mouse
    friend bool operator==(PointerSource, PointerSource) = default;
};

// Turns mouse and touch input into the engine's single pointer.
//
// The first source to press owns the pointer until it lets go; every other
// finger, and the mouse while a finger is down, is ignored. Moves count only
// while pressed: nothing in the game reacts to hovering.
class PointerTracker {
public:
    std::optional<PointerEvent> press(PointerSource source, Vec2 screen);
    std::optional<PointerEvent> move(PointerSource source, Vec2 screen);
    std::optional<PointerEvent> release(PointerSource source, Vec2 screen);
    // Lets go of a press whose release will never come (the window lost the focus): the
    // release lands far off the screen, so it presses no button and drops onto nothing.
    std::optional<PointerEvent> cancel();
    bool isHeld() const { return owner_.has_value(); }

    static constexpr Vec2 kNowhere{-1e6f, -1e6f};

private:
    bool owns(PointerSource source) const { return owner_ && *owner_ == source; }
    std::optional<PointerSource> owner_;
};

}  // namespace chitayka
