/*
 * Holds at most one owner: a press claims the free pointer, moves and releases pass only from that
 * owner, and a release or cancel frees it.
 */
#include "platform/kit/pointer_tracker.hpp"

namespace chitayka {

std::optional<PointerEvent> PointerTracker::press(PointerSource source, Vec2 screen)
{
    if (owner_) return std::nullopt;
    owner_ = source;
    return PointerEvent{PointerEvent::Type::Down, screen};
}

std::optional<PointerEvent> PointerTracker::move(PointerSource source, Vec2 screen)
{
    if (!owns(source)) return std::nullopt;
    return PointerEvent{PointerEvent::Type::Move, screen};
}

std::optional<PointerEvent> PointerTracker::release(PointerSource source, Vec2 screen)
{
    if (!owns(source)) return std::nullopt;
    owner_.reset();
    return PointerEvent{PointerEvent::Type::Up, screen};
}

std::optional<PointerEvent> PointerTracker::cancel()
{
    if (!owner_) return std::nullopt;
    // With the owner cleared, a late release from that source gives nothing, so one Down never
    // gets two Ups.
    owner_.reset();
    return PointerEvent{PointerEvent::Type::Up, kNowhere};
}

}  // namespace chitayka
