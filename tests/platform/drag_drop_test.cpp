// Dragging a tile onto a slot with a finger, as the word games do.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/ui/widgets.hpp"
#include "pointer_fixture.hpp"

namespace chitayka {
namespace {

using testing::PointerFixture;
using Events = std::vector<std::string>;

// A word-game tile in small: follows the finger, is looked through while held, goes home at the end.
class TileHandler : public Behaviour {
public:
    Events* events = nullptr;
    bool looksThroughWhileHeld = true;

    bool handlesDrag() const override { return true; }
    void onBeginDrag() override
    {
        events->push_back("begin " + node().name());
        start_ = node().absolutePosition();
        if (looksThroughWhileHeld) node().get<PanelGroup>()->blocksInput = false;
    }
    void onDrag() override
    {
        Vec2 finger = engine().screenToCanvasLocal(engine().input().pointerScreen());
        Vec2 absolute = engine().canvasNode()->absoluteMatrix().apply(finger);
        node().setAbsolutePosition({absolute.x, absolute.y, 0});
        events->push_back("drag");
    }
    void onEndDrag() override
    {
        events->push_back("end " + node().name());
        node().get<PanelGroup>()->blocksInput = true;
        node().setAbsolutePosition(start_);
    }

private:
    Vec3 start_;
};

class DropTarget : public Behaviour {
public:
    Events* events = nullptr;
    std::function<void()> whenDropped;  // what the drop does to the screen

    bool handlesDrop() const override { return true; }
    void onDrop() override
    {
        events->push_back("drop on " + node().name());
        if (whenDropped) whenDropped();
    }
};

constexpr Vec2 kHome{-300, 0};
constexpr Vec2 kSlot{300, 0};
constexpr Vec2 kHolderRim{300, 150};  // on the holder, off the slot
constexpr Vec2 kNowhere{0, 300};

// Canvas > SlotHolder > Slot on the right, holder and slot both drop targets; then
// Canvas > Home > Tile on the left, drawn after the slot so that the held tile is in front of it.
class DragAndDrop : public PointerFixture {
protected:
    Events events;
    Node& holder = addPanel(canvas, "SlotHolder", {400, 400}, kSlot);
    DropTarget& holderTarget = holder.add<DropTarget>();
    Node& slot = addPanel(holder, "Slot", {200, 200});
    DropTarget& slotTarget = slot.add<DropTarget>();
    Node& home = addPanel(canvas, "Home", {200, 200}, kHome);
    Node& tile = addPanel(home, "Tile", {100, 100});
    TileHandler& tileHandler = tile.add<TileHandler>();

    void SetUp() override
    {
        tile.add<PanelGroup>();
        tileHandler.events = holderTarget.events = slotTarget.events = &events;
    }

    void drag(Vec2 from, Vec2 to)
    {
        press(from);
        moveTo(lerp(from, to, 0.5f));
        moveTo(to);
        release(to);
    }
};

TEST_F(DragAndDrop, TheDropComesBeforeTheEndOfTheDrag)
{
    drag(kHome, kSlot);
    EXPECT_EQ(events, (Events{"begin Tile", "drag", "drag", "drop on Slot", "end Tile"}));
    EXPECT_FALSE(engine->input().isDragging());
}

TEST_F(DragAndDrop, TheHeldTileFollowsTheFinger)
{
    press(kHome);
    moveTo({0, 100});
    EXPECT_TRUE(engine->input().isDragging());
    EXPECT_EQ(engine->input().pointerScreen(), canvasPixelsAt({0, 100}));
    Vec3 held = tile.absolutePosition();
    EXPECT_NEAR(held.x, 0, 1e-4);
    EXPECT_NEAR(held.y, 1, 1e-4);  // 100 reference pixels are one absolute unit
    release({0, 100});
    EXPECT_FALSE(engine->input().isDragging());
}

TEST_F(DragAndDrop, AFingerThatBarelyMovesIsNoDrag)
{
    press(kHome);
    moveTo(kHome + Vec2{engine->input().dragThreshold - 2, 0});
    release(kHome);
    EXPECT_TRUE(events.empty());
}

TEST_F(DragAndDrop, AReleaseWithoutADragDropsNothing)
{
    press(kHome);
    release(kSlot);  // no move in between: the finger jumped
    tap(kSlot);
    EXPECT_TRUE(events.empty());
}

TEST_F(DragAndDrop, APressThatBecomesADragFiresNoButton)
{
    int clicks = 0;
    tile.add<Button>().addListener([&clicks] { ++clicks; });
    tileHandler.looksThroughWhileHeld = false;  // so that the release lands on the tile's own button

    drag(kHome, kHome + Vec2{40, 0});
    EXPECT_EQ(clicks, 0);

    tap(kHome);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DragAndDrop, ASwitchedOffDragHandlerLetsNothingBeDragged)
{
    tileHandler.setEnabled(false);
    drag(kHome, kSlot);
    EXPECT_TRUE(events.empty());
}

// --- where the drop goes ---

struct DropCase {
    std::string name;
    Vec2 releaseAt;
    bool slotOn = true;
    bool tileLooksThrough = true;
    std::string expectedDrop;  // empty: no drop
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class DropDelivery : public DragAndDrop, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropDelivery, ReachesTheNodeUnderTheFingerOrItsNearestSwitchedOnAncestor)
{
    const DropCase& c = GetParam();
    slotTarget.setEnabled(c.slotOn);
    tileHandler.looksThroughWhileHeld = c.tileLooksThrough;

    drag(kHome, c.releaseAt);

    Events expected{"begin Tile", "drag", "drag"};
    if (!c.expectedDrop.empty()) expected.push_back("drop on " + c.expectedDrop);
    expected.push_back("end Tile");
    EXPECT_EQ(events, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DropDelivery,
    ::testing::Values(DropCase{"OnTheSlot", kSlot, true, true, "Slot"},
                      DropCase{"OnTheHolderBesideTheSlot", kHolderRim, true, true, "SlotHolder"},
                      DropCase{"SwitchedOffSlotPassesItToItsParent", kSlot, false, true, "SlotHolder"},
                      DropCase{"TileThatStillBlocksInputHidesTheSlotUnderIt", kSlot, true, false, ""},
                      DropCase{"OverNoDropTarget", kNowhere, true, true, ""}),
    [](const auto& info) { return info.param.name; });

// --- what the drop does to the tile ---

struct AftermathCase {
    std::string name;
    std::function<void(Node& tile, Node& slot)> dropDoes;
    bool tileHearsTheEnd;
};

void PrintTo(const AftermathCase& c, std::ostream* out) { *out << c.name; }

class DropAftermath : public DragAndDrop, public ::testing::WithParamInterface<AftermathCase> {};

TEST_P(DropAftermath, OnlyATileStillActiveHearsTheEndOfTheDrag)
{
    const AftermathCase& c = GetParam();
    slotTarget.whenDropped = [this, &c] { c.dropDoes(tile, slot); };

    drag(kHome, kSlot);

    Events expected{"begin Tile", "drag", "drag", "drop on Slot"};
    if (c.tileHearsTheEnd) expected.push_back("end Tile");
    EXPECT_EQ(events, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DropAftermath,
    ::testing::Values(
        AftermathCase{"MovedIntoTheSlot", [](Node& tile, Node& slot) { tile.setParent(slot); }, true},
        AftermathCase{"Hidden", [](Node& tile, Node&) { tile.setActive(false); }, false},
        AftermathCase{"HomeCellHidden", [](Node& tile, Node&) { tile.parent()->setActive(false); }, false},
        AftermathCase{"HiddenAndMovedIntoTheSlot",
                      [](Node& tile, Node& slot) {
                          tile.setActive(false);
                          tile.setParent(slot);
                      },
                      false},
        AftermathCase{"GoneAtOnce", [](Node& tile, Node&) { tile.detach(); }, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chitayka
