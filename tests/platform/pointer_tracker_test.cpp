/*
 * Plays raw presses, moves and releases from a mouse and two fingers into a PointerTracker and
 * checks which of them come out as pointer events. Most scenarios are tables of steps that one
 * helper runs in order on a fresh tracker, so what a row delivers depends on who holds the pointer
 * after the rows above it. Together they pin one rule: the source whose press was delivered holds
 * the pointer until its own release, and other sources give nothing meanwhile. Cancelling has no
 * source, so it is tested by direct calls.
 */
#include "platform/kit/pointer_tracker.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace chitayka {
namespace {

using Type = PointerEvent::Type;

constexpr PointerSource kMouse{PointerSource::Kind::Mouse, 0};
constexpr PointerSource kFinger1{PointerSource::Kind::Finger, 1};
constexpr PointerSource kFinger2{PointerSource::Kind::Finger, 2};

// One raw input and what the engine should get from it (nothing, or an event of that type).
struct Step {
    enum class Action { Press, Move, Release } action;
    PointerSource source;
    std::optional<Type> delivered;
};

// A failed ASSERT leaves only this function, not the calling test, so code placed after a call to
// it would still run.
void play(const std::vector<Step>& steps)
{
    PointerTracker tracker;
    int index = 0;
    for (const Step& step : steps) {
        // Every step gets its own point, (0, 0), (1, 2), (2, 4) and so on, so an event carrying an
        // earlier step's position is caught.
        Vec2 at{static_cast<float>(index), 2.0f * static_cast<float>(index)};
        std::optional<PointerEvent> event;
        switch (step.action) {
            case Step::Action::Press: event = tracker.press(step.source, at); break;
            case Step::Action::Move: event = tracker.move(step.source, at); break;
            case Step::Action::Release: event = tracker.release(step.source, at); break;
        }
        // This has to stop the run: with an unexpected event, the comparison below would
        // dereference an empty optional.
        ASSERT_EQ(event.has_value(), step.delivered.has_value()) << "step " << index;
        if (event) {
            EXPECT_EQ(event->type, *step.delivered) << "step " << index;
            EXPECT_EQ(event->screen, at) << "step " << index;
        }
        ++index;
    }
    EXPECT_FALSE(tracker.isHeld()) << "every scenario ends with the pointer let go";
}

using A = Step::Action;

TEST(PointerTracker, FirstFingerOwnsThePointerAndOtherFingersAreIgnored)
{
    play({
        {A::Press, kFinger1, Type::Down},
        {A::Press, kFinger2, std::nullopt},
        {A::Move, kFinger2, std::nullopt},
        {A::Move, kFinger1, Type::Move},
        {A::Release, kFinger2, std::nullopt},  // the second finger lifting must not end the drag
        {A::Move, kFinger1, Type::Move},
        {A::Release, kFinger1, Type::Up},
    });
}

TEST(PointerTracker, MouseIsIgnoredWhileAFingerIsDownAndTheOtherWayRound)
{
    play({
        {A::Press, kFinger1, Type::Down},
        {A::Press, kMouse, std::nullopt},
        {A::Release, kMouse, std::nullopt},
        {A::Release, kFinger1, Type::Up},
        {A::Press, kMouse, Type::Down},
        {A::Press, kFinger1, std::nullopt},
        {A::Release, kFinger1, std::nullopt},
        {A::Release, kMouse, Type::Up},
    });
}

TEST(PointerTracker, MovesAndReleasesWithoutAPressDeliverNothing)
{
    play({
        {A::Move, kMouse, std::nullopt},  // hovering
        {A::Release, kMouse, std::nullopt},
        {A::Press, kMouse, Type::Down},
        {A::Release, kMouse, Type::Up},
        {A::Move, kMouse, std::nullopt},
        {A::Press, kFinger2, Type::Down},  // after a release any source may press
        {A::Release, kFinger2, Type::Up},
    });
}

TEST(PointerTracker, CancelLetsGoFarOffScreenSoTheNextPressCounts)
{
    PointerTracker tracker;
    EXPECT_FALSE(tracker.cancel()) << "nothing held, nothing to let go";
    ASSERT_TRUE(tracker.press(kMouse, {10, 10}));
    std::optional<PointerEvent> up = tracker.cancel();
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, Type::Up);
    EXPECT_EQ(up->screen, PointerTracker::kNowhere);
    // The cancel already ended the mouse's hold, so this counts as a release without a press.
    EXPECT_FALSE(tracker.release(kMouse, {10, 10})) << "the late release belongs to no press";
    EXPECT_TRUE(tracker.press(kFinger1, {20, 20}));
}

}  // namespace
}  // namespace chitayka
