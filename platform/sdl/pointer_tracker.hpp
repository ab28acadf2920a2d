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
    bool isHeld() const { return owner_.has_value(); }

private:
    bool owns(PointerSource source) const { return owner_ && *owner_ == source; }
    std::optional<PointerSource> owner_;
};

}  // namespace chitayka
