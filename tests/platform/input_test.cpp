// Touches on buttons and toggles, through the real hit testing and panel-group rules.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/ui/widgets.hpp"
#include "pointer_fixture.hpp"

namespace chitayka {
namespace {

using testing::PointerFixture;

// --- what catches a touch ---

class HitTesting : public PointerFixture {};

TEST_F(HitTesting, TheFrontmostDrawnNodeCatchesTheTouch)
{
    Node& back = addPanel(canvas, "Back", {400, 400});
    addPanel(back, "Child", {100, 100}, {-100, 0});
    addPanel(canvas, "Front", {100, 100}, {-50, 0});
    addPanel(canvas, "Hidden", {400, 400}).setActive(false);
    addPanel(canvas, "NotATarget", {400, 400}).get<Image>()->raycastTarget = false;
    addPanel(canvas, "SwitchedOff", {400, 400}).get<Image>()->setEnabled(false);
    addRectChild(canvas, "NoGraphic", {400, 400});

    struct Case {
        Vec2 at;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {{-125, 0}, "Child"},   // a child is drawn over its parent
             {{-75, 0}, "Front"},    // a later sibling is drawn over an earlier one's whole subtree
             {{0, 150}, "Back"},     // the nodes over it take no touches
             {{0, 300}, "nothing"},  // the canvas root itself has no graphic
         }) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(nameAt(c.at), c.expected);
    }
}

TEST_F(HitTesting, ANodeDrawnOnTopIsHitBeforeEveryOtherCanvasAndKeepsItsGroupsRules)
{
    Node& home = addPanel(canvas, "Home", {400, 400});
    Node& tile = addPanel(home, "Tile", {100, 100});
    addPanel(home, "Sibling", {200, 200});
    Node& overlay = addCanvas("Overlay");
    addPanel(overlay, "OnOverlay", {400, 400});
    EXPECT_EQ(nameAt({0, 0}), "OnOverlay");

    tile.setDrawOnTop(true);
    EXPECT_EQ(nameAt({0, 0}), "Tile");
    EXPECT_EQ(nameAt({75, 0}), "OnOverlay");  // off the tile: the order of the rest stands

    // The groups above it still rule: a home that does not block input lets the touch through.
    addGroup(home, 1, false, true);
    EXPECT_EQ(nameAt({0, 0}), "OnOverlay");
}

TEST_F(HitTesting, ALaterCanvasIsInFrontAndOneWithPointerInputOffIsLookedThrough)
{
    addPanel(canvas, "OnFirstCanvas", {200, 200});
    Node& overlay = addCanvas("Overlay");
    addPanel(overlay, "OnOverlay", {200, 200});
    EXPECT_EQ(nameAt({0, 0}), "OnOverlay");

    overlay.get<PointerInput>()->setEnabled(false);
    EXPECT_EQ(nameAt({0, 0}), "OnFirstCanvas");
}

// A bar of 200 x 20 turned by 45 degrees inside a parent scaled by 2 and moved
// right by 100: it covers the diagonal from (-41, -141) to (241, 141) with a width of 40.
TEST_F(HitTesting, TurnedAndScaledNodesAreHitWhereTheyAreDrawn)
{
    Node& holder = addRectChild(canvas, "Holder", {0, 0}, {100, 0});
    holder.setLocalScale({2, 2, 1});
    Node& bar = addPanel(holder, "Bar", {200, 20});
    bar.setLocalEuler({0, 0, 45});

    struct Case {
        Vec2 at;
        bool hits;
    };
    for (const Case& c : std::vector<Case>{
             {{100, 0}, true},     // the centre
             {{200, 100}, true},   // along the turned bar, beyond where the unturned one would end
             {{-20, -120}, true},  // the other way along the bar
             {{180, 0}, false},    // inside the unturned bar's box, off the turned one
             {{100, 35}, false},   // beyond the bar's doubled half-width, across it
             {{260, 160}, false},  // past the bar's far end
         }) {
        SCOPED_TRACE(::testing::Message() << "at " << c.at.x << ", " << c.at.y);
        EXPECT_EQ(nodeAt(c.at) == &bar, c.hits);
    }
}

TEST_F(HitTesting, ANodeSqueezedToNothingCatchesNoTouch)
{
    addPanel(canvas, "Below", {400, 400});
    Node& closed = addPanel(canvas, "ClosedPanel", {400, 400});
    closed.setLocalScale({0, 0, 1});
    EXPECT_EQ(nameAt({0, 0}), "Below");
    EXPECT_EQ(nameAt({150, 150}), "Below");

    closed.setLocalScale({1, 1, 1});
    closed.setLocalEuler({0, 90, 0});  // edge-on
    EXPECT_EQ(nameAt({0, 0}), "Below");
}

// --- panel groups ---

struct GroupFlags {
    float alpha = 1;
    bool blocksInput = true;
    bool interactable = true;
    bool ignoreParentGroups = false;
};

struct GroupCase {
    std::string name;
    GroupFlags cover;                        // the panel laid over the lower button
    std::optional<GroupFlags> coverButton;   // a group on the button inside that panel
    bool pointerInputOn = true;
    int lowerClicks = 0;
    int coverClicks = 0;
};

void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }

class PanelGroupTouches : public PointerFixture, public ::testing::WithParamInterface<GroupCase> {};

// Canvas > LowerButton, then Cover (group, no graphic of its own) > CoverButton, both buttons at the centre.
TEST_P(PanelGroupTouches, DecideWhichButtonATapReaches)
{
    const GroupCase& c = GetParam();
    int lowerClicks = 0, coverClicks = 0;
    addButton(canvas, "LowerButton", lowerClicks);
    Node& cover = addRectChild(canvas, "Cover", {1280, 800});
    addGroup(cover, c.cover.alpha, c.cover.blocksInput, c.cover.interactable, c.cover.ignoreParentGroups);
    Button& coverButton = addButton(cover, "CoverButton", coverClicks);
    if (c.coverButton)
        addGroup(coverButton.node(), c.coverButton->alpha, c.coverButton->blocksInput, c.coverButton->interactable,
                 c.coverButton->ignoreParentGroups);
    canvas.get<PointerInput>()->setEnabled(c.pointerInputOn);

    tap({0, 0});

    EXPECT_EQ(lowerClicks, c.lowerClicks);
    EXPECT_EQ(coverClicks, c.coverClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PanelGroupTouches,
    ::testing::Values(
        GroupCase{"ShownPanelTakesTheTouch", {1, true, true}, {}, true, 0, 1},
        GroupCase{"PanelFadedOutWithFlagsOffLetsTheTouchThrough", {0, false, false}, {}, true, 1, 0},
        GroupCase{"AlphaZeroAloneStillBlocks", {0, true, true}, {}, true, 0, 1},
        GroupCase{"NotInteractablePanelMakesItsButtonInertAndKeepsTheTouch", {1, true, false}, {}, true, 0, 0},
        GroupCase{"ChildIgnoringAFadedParentIsTouchable", {0, false, false}, GroupFlags{1, true, true, true}, true, 0, 1},
        GroupCase{"ChildGroupCannotUndoAParentsFlagsWithoutIgnoringIt", {0, false, false}, GroupFlags{1, true, true},
                  true, 1, 0},
        GroupCase{"ChildIgnoringParentsIsJudgedOnItsOwnFlags", {1, true, true}, GroupFlags{1, false, true, true}, true,
                  1, 0},
        GroupCase{"PointerInputOffIgnoresEveryTouch", {1, true, true}, {}, false, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(GroupState, MultipliesAlphaUpToTheFirstGroupThatIgnoresItsParents)
{
    Node root("Canvas");
    root.add<PanelGroup>().alpha = 0.5f;
    Node& panel = root.createChild("Panel");
    auto& panelGroup = panel.add<PanelGroup>();
    panelGroup.alpha = 0.5f;
    panelGroup.interactable = false;
    Node& card = panel.createChild("Card");
    Node& face = card.createChild("Face");
    face.add<PanelGroup>().alpha = 0.5f;

    EXPECT_FLOAT_EQ(groupStateOf(face).alpha, 0.125f);
    EXPECT_FALSE(groupStateOf(face).interactable);

    panelGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(groupStateOf(face).alpha, 0.25f);  // the root's half no longer counts, the panel's does
    EXPECT_FALSE(groupStateOf(face).interactable);

    panelGroup.setEnabled(false);  // a switched-off group has no say
    EXPECT_FLOAT_EQ(groupStateOf(face).alpha, 0.25f);
    EXPECT_TRUE(groupStateOf(face).interactable);
}

// --- buttons ---

class Buttons : public PointerFixture {
protected:
    int leftClicks = 0;
    int rightClicks = 0;
    Button& left = addButton(canvas, "Left", leftClicks, {200, 100}, {-200, 0});
    Button& right = addButton(canvas, "Right", rightClicks, {200, 100}, {200, 0});
};

TEST_F(Buttons, FireOnReleaseOnlyWhenPressAndReleaseHitTheSameButton)
{
    struct Case {
        std::string name;
        Vec2 pressAt, releaseAt;
        int left, right;
    };
    const Vec2 onLeft{-200, 0}, onRight{200, 0}, onNothing{0, 300};
    for (const Case& c : std::vector<Case>{
             {"tap", onLeft, onLeft, 1, 0},
             {"slid off", onLeft, onNothing, 0, 0},
             {"slid on", onNothing, onLeft, 0, 0},
             {"slid across", onLeft, onRight, 0, 0},
             {"moved within the button", {-280, 40}, {-120, -40}, 1, 0},
         }) {
        SCOPED_TRACE(c.name);
        leftClicks = rightClicks = 0;
        press(c.pressAt);
        EXPECT_EQ(leftClicks + rightClicks, 0) << "fired on press";
        release(c.releaseAt);
        EXPECT_EQ(leftClicks, c.left);
        EXPECT_EQ(rightClicks, c.right);
    }
}

// A button held down (to record) hears the finger go down on it and lift,
// wherever it lifts; a finger that lands elsewhere tells it nothing.
TEST_F(Buttons, AHeldButtonHearsTheFingerDownAndUpWhereverItLifts)
{
    std::vector<bool> told;
    left.addHoldListener([&told](bool down) { told.push_back(down); });
    press({-200, 0});
    EXPECT_EQ(told, std::vector<bool>{true});
    release({0, 300});
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(leftClicks, 0) << "slid off: no click";
    tap({200, 0});
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(Buttons, ATouchOnALabelPressesTheButtonItBelongsTo)
{
    Node& label = addRectChild(left.node(), "Text", {100, 50});
    label.add<Text>().text = "Меню";
    tap({-200, 0});
    EXPECT_EQ(leftClicks, 1);
}

TEST_F(Buttons, AnInertButtonTakesTheTouchAndFiresNothing)
{
    addButton(canvas, "Over", rightClicks, {200, 100}, {-200, 0}).interactable = false;
    tap({-200, 0});
    EXPECT_EQ(leftClicks, 0);
    EXPECT_EQ(rightClicks, 0);
}

TEST_F(Buttons, ASecondFingerDownIsIgnoredWhileTheFirstIsDown)
{
    press({-200, 0});
    press({200, 0});
    release({-200, 0});
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);

    release({200, 0});  // no finger is down: nothing to release
    EXPECT_EQ(rightClicks, 0);
}

TEST_F(Buttons, ButtonMadeInertBetweenPressAndReleaseDoesNotFire)
{
    press({-200, 0});
    left.interactable = false;
    release({-200, 0});
    EXPECT_EQ(leftClicks, 0);
}

TEST_F(Buttons, AButtonDestroyedBetweenPressAndReleaseDoesNotFire)
{
    press({-200, 0});
    left.node().destroy();
    release({-200, 0});
    EXPECT_EQ(leftClicks, 0);
}

TEST_F(Buttons, TouchesLandWhereTheScaledCanvasShowsTheButton)
{
    // Twice the size: the canvas is drawn at scale 2, every reference pixel is two screen pixels.
    backend.setScreenSize({2560, 1600});
    engine->queuePointer({PointerEvent::Type::Down, {2 * 440, 2 * 400}});
    engine->queuePointer({PointerEvent::Type::Up, {2 * 440, 2 * 400}});
    frame();
    EXPECT_EQ(leftClicks, 1);
}

TEST(ButtonClick, RunsEveryHandlerInOrderEvenWhenOneRemovesThemAll)
{
    Button button;
    std::vector<int> order;
    button.addListener([&] {
        order.push_back(1);
        button.removeAllListeners();
    });
    button.addListener([&] { order.push_back(2); });
    button.click();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    button.click();
    EXPECT_EQ(order.size(), 2u);
}

TEST(ButtonClick, SurvivesAHandlerThatDestroysTheButtonsNode)
{
    // A loose tree: destroying a node frees it at once, the button with it.
    Node root("Root");
    Button& button = root.createChild("Button").add<Button>();
    std::vector<int> order;
    button.addListener([&] {
        order.push_back(1);
        button.node().destroy();
    });
    button.addListener([&] { order.push_back(2); });
    button.click();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(root.childCount(), 0u);
}

// A behaviour's handler on a button that outlives it: a screen's controller wiring
// a button of a tree that lives across screens, then leaving with its screen.
TEST(ButtonClick, AHandlerMadeWhileAliveDoesNothingOnceItsBehaviourIsGone)
{
    struct Owner : Behaviour {
        int* presses = nullptr;
        bool* toggledTo = nullptr;
    };
    Node lasting("Lasting");
    Button& button = lasting.createChild("Button").add<Button>();
    Toggle& toggle = lasting.createChild("Toggle").add<Toggle>();
    int presses = 0;
    bool toggledTo = true;
    Node screen("Screen");
    Owner& owner = screen.createChild("Controller").add<Owner>();
    owner.presses = &presses;
    owner.toggledTo = &toggledTo;
    button.addListener(owner.whileAlive([&owner] { ++*owner.presses; }));
    toggle.addListener(owner.whileAlive([&owner](bool on) { *owner.toggledTo = on; }));

    button.click();
    toggle.setIsOn(false);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(toggledTo);

    owner.node().destroy();  // a loose tree: gone at once; the sanitizer sees any use of it
    button.click();
    toggle.setIsOn(true);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(toggledTo);
}

// --- toggles ---

class Toggles : public PointerFixture {
protected:
    Toggle& toggle = addPanel(canvas, "SoundToggle", {100, 100}).add<Toggle>();
    Node& tick = toggle.node().createChild("Tick");
    std::vector<bool> heard;

    void SetUp() override
    {
        toggle.graphic = tick.ref();
        toggle.addListener([this](bool on) { heard.push_back(on); });
    }
};

TEST_F(Toggles, ATapFlipsTheToggleAndShowsItsGraphicOnlyWhileOn)
{
    tap({0, 0});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(tick.activeSelf());
    tap({0, 0});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(tick.activeSelf());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(Toggles, SettingTheSameValueTellsNobody)
{
    toggle.setIsOn(true);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Toggles, SettingWithoutNotifyMovesTheGraphicButTellsNobody)
{
    toggle.setIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(tick.activeSelf());
    EXPECT_TRUE(heard.empty());
}

TEST_F(Toggles, AnInertToggleDoesNotFlip)
{
    auto& group = toggle.node().add<PanelGroup>();
    group.interactable = false;
    tap({0, 0});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace chitayka
