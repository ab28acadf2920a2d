// Dragging a tile onto a slot with a finger, as the word games do.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/drag.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/ui/widgets.hpp"
#include "pointer_fixture.hpp"

namespace chitayka {
namespace {

using testing::PointerFixture;
using Events = std::vector<std::string>;

// A word-game tile in small: follows the finger, is looked through while held, goes home at the end.
class TileHandler : public Behaviour, public Draggable {
public:
    Events* events = nullptr;
    bool looksThroughWhileHeld = true;
    bool drawnOnTopWhileHeld = false;
    DragEvent lastDrag;

    void onBeginDrag(const DragEvent& event) override
    {
        events->push_back("begin " + event.dragged->name());
        start_ = node().absolutePosition();
        if (looksThroughWhileHeld) node().get<PanelGroup>()->blocksInput = false;
        if (drawnOnTopWhileHeld) node().setDrawOnTop(true);
    }
    void onDrag(const DragEvent& event) override
    {
        node().setAbsolutePosition(event.absolute);
        lastDrag = event;
        events->push_back("drag");
    }
    void onEndDrag(const DragEvent&) override
    {
        events->push_back("end " + node().name());
        node().get<PanelGroup>()->blocksInput = true;
        node().setDrawOnTop(false);
        node().setAbsolutePosition(start_);
    }

private:
    Vec3 start_;
};

class Slot : public Behaviour, public DropTarget {
public:
    Events* events = nullptr;
    std::function<void()> whenDropped;  // what the drop does to the screen

    void onDrop(const DragEvent& event) override
    {
        events->push_back("drop of " + event.dragged->name() + " on " + node().name());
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
    Slot& holderTarget = holder.add<Slot>();
    Node& slot = addPanel(holder, "Slot", {200, 200});
    Slot& slotTarget = slot.add<Slot>();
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
    EXPECT_EQ(events, (Events{"begin Tile", "drag", "drag", "drop of Tile on Slot", "end Tile"}));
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
    if (!c.expectedDrop.empty()) expected.push_back("drop of Tile on " + c.expectedDrop);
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

    Events expected{"begin Tile", "drag", "drag", "drop of Tile on Slot"};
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

// --- holding a tile above the rest ---

TEST_F(DragAndDrop, AHeldTileDrawnOnTopIsDrawnLastAndHitFirstWithoutLeavingItsHome)
{
    constexpr Color kTileColour{1, 0, 0, 1};
    constexpr Color kCoverColour{0, 0, 1, 1};
    // Drawn after the tile's home: without the flag it would hide the tile carried over it.
    addPanel(canvas, "Cover", {200, 200}, kNowhere).get<Image>()->color = kCoverColour;
    tile.get<Image>()->color = kTileColour;
    tileHandler.drawnOnTopWhileHeld = true;
    tileHandler.looksThroughWhileHeld = false;

    press(kHome);
    moveTo(kNowhere);
    EXPECT_EQ(backend.lastFrame().items.back().color, kTileColour);
    EXPECT_EQ(nameAt(kNowhere), "Tile");
    EXPECT_EQ(tile.parent(), &home);

    release(kNowhere);
    EXPECT_EQ(backend.lastFrame().items.back().color, kCoverColour);
    EXPECT_EQ(nameAt(kHome), "Tile");
}

// --- the pointer in every space ---

struct SpacesCase {
    std::string name;
    Vec2 window;
    float scale;           // window pixels per reference pixel
    bool canvasFillsWindow;  // the window has the canvas's shape: canvas pixels are window pixels scaled
};

void PrintTo(const SpacesCase& c, std::ostream* out) { *out << c.name; }

class DragEventSpaces : public DragAndDrop, public ::testing::WithParamInterface<SpacesCase> {
protected:
    // The window shows the canvas at its centre, at one scale on both axes.
    Vec2 windowAt(Vec2 canvasLocal) const
    {
        const SpacesCase& c = GetParam();
        return {c.window.x / 2 + canvasLocal.x * c.scale, c.window.y / 2 - canvasLocal.y * c.scale};
    }
    void sendAt(PointerEvent::Type type, Vec2 canvasLocal)
    {
        engine->queuePointer({type, windowAt(canvasLocal)});
        frame();
    }
};

TEST_P(DragEventSpaces, PlaceTheFingerInTheWindowTheCanvasAndAbsoluteSpace)
{
    backend.setScreenSize(GetParam().window);
    constexpr Vec2 kFinger{320, 200};  // from the canvas centre, y up
    sendAt(PointerEvent::Type::Down, kHome);
    sendAt(PointerEvent::Type::Move, lerp(kHome, kFinger, 0.5f));
    sendAt(PointerEvent::Type::Move, kFinger);

    const DragEvent& event = tileHandler.lastDrag;
    EXPECT_EQ(event.screen, windowAt(kFinger));
    if (GetParam().canvasFillsWindow) {
        EXPECT_NEAR(event.canvas.x, 640 + 320, 1e-3);
        EXPECT_NEAR(event.canvas.y, 400 - 200, 1e-3);
    }
    EXPECT_NEAR(event.absolute.x, 3.2, 1e-4);  // 100 reference pixels to the unit
    EXPECT_NEAR(event.absolute.y, 2.0, 1e-4);
    EXPECT_EQ(event.absolute.z, 0.0f);
    EXPECT_EQ(event.dragged.get(), &tile);

    // The point of a rectangle node under the finger: the canvas's, and the tile's home's (centred at -300, 0).
    Vec2 onCanvas = event.pointIn(canvas);
    EXPECT_NEAR(onCanvas.x, 320, 1e-3);
    EXPECT_NEAR(onCanvas.y, 200, 1e-3);
    Vec2 inHome = event.pointIn(home);
    EXPECT_NEAR(inHome.x, 620, 1e-3);
    EXPECT_NEAR(inHome.y, 200, 1e-3);

    // One assignment put the tile's pivot under the finger.
    EXPECT_NEAR(tile.absolutePosition().x, 3.2, 1e-4);
    EXPECT_NEAR(tile.absolutePosition().y, 2.0, 1e-4);
    sendAt(PointerEvent::Type::Up, kFinger);
}

INSTANTIATE_TEST_SUITE_P(Windows, DragEventSpaces,
                         ::testing::Values(SpacesCase{"ReferenceSize", {1280, 800}, 1, true},
                                           SpacesCase{"HalfSize", {640, 400}, 0.5f, true},
                                           SpacesCase{"Tablet4by3", {1024, 768}, 0.8f, false},
                                           SpacesCase{"Phone20by9", {1800, 810}, 810.0f / 800, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace chitayka
