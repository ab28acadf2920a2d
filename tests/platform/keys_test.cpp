// The back key presses the screen's back button only when a tap could; the
// screen's controller may take any key first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "layout_fixture.hpp"

namespace chitayka {
namespace {

using testing::LayoutFixture;

// A screen's controller that names its back button and takes keys when told to.
class KeyedScreen : public Behaviour {
public:
    explicit KeyedScreen(std::vector<std::string>& journal) : journal_(journal) {}

    // Bound from the layout's "back" path; onStart adds its listener through it, so it has to be
    // bound by then.
    Ref<Button> back;
    bool takesKeys = false;
    std::vector<KeyEvent> offered;

    void bindFields(FieldBinder& binder) override { binder.component("back", back); }
    void onStart() override
    {
        back->addListener([this] { journal_.push_back("back pressed"); });
    }
    // Notes the key before answering, so offered holds taken and refused keys alike. Returning
    // true keeps the key from going on to the back button.
    bool onKey(const KeyEvent& key) override
    {
        offered.push_back(key);
        return takesKeys;
    }
    Button* backKeyButton() const override { return back.get(); }

private:
    // Only a reference: the journal belongs to the fixture, which declares it ahead of the engine
    // so that it outlives the screens writing to it.
    std::vector<std::string>& journal_;
};

// The back button inside a panel with a panel group, on a canvas that takes touches.
const char* kScreen = R"({
  "controller": "KeyedScreen",
  "roots": [
    { "name": "Canvas",
      "components": [ { "type": "Canvas" }, { "type": "PointerInput" },
                      { "type": "KeyedScreen", "back": "Canvas/Panel/Back" } ],
      "children": [
        { "name": "Panel", "rect": { "size": [600, 400] }, "components": [ { "type": "PanelGroup" } ],
          "children": [ { "name": "Back", "rect": { "size": [140, 140] },
                          "components": [ { "type": "Image" }, { "type": "Button" } ] } ] } ] }
  ]
})";

class BackKey : public LayoutFixture {
public:
    BackKey()
    {
        // The layout names KeyedScreen as a component and as its controller, so the class has to
        // be registered before the screen is loaded.
        registry().add("KeyedScreen", [this] { return std::make_unique<KeyedScreen>(journal); });
        addLayout("Keyed", kScreen);
        EXPECT_TRUE(engine.screens().loadNow("Keyed"));
        // By the end of this frame the screen has started and its listener is on the button.
        // Clearing the journal afterwards leaves in it only what the test itself causes.
        frame();
        journal.clear();
    }
    // This and the accessors below dereference without a check, so they hold only while the Keyed
    // screen is loaded and the nodes they name are in its tree.
    KeyedScreen& screen() { return *dynamic_cast<KeyedScreen*>(engine.screens().controller()); }
    Node& node(const char* path) const { return *engine.find(path); }
    Button& backButton() { return *screen().back; }
    PanelGroup& panel() const { return *node("Canvas/Panel").get<PanelGroup>(); }

protected:
    void press(KeyEvent key)
    {
        engine.queueKey(key);
        frame();
    }
    void pressBack() { press({KeyEvent::Key::Back, {}}); }
};

struct ButtonState {
    const char* name;
    // Changes the screen after it has started and just before the key is pressed. It is called
    // from outside the fixture class, which is why the accessors of BackKey are public.
    std::function<void(BackKey&)> set;
    bool pressed;
};

void PrintTo(const ButtonState& s, std::ostream* out) { *out << s.name; }

// BackKey is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BackKeyOnAButton : public BackKey, public ::testing::WithParamInterface<ButtonState> {};

TEST_P(BackKeyOnAButton, PressesItOnlyWhenATapCould)
{
    GetParam().set(*this);
    pressBack();
    // The whole journal is compared, so a button pressed twice fails the test just as a missing
    // press does.
    EXPECT_EQ(journal, GetParam().pressed ? std::vector<std::string>{"back pressed"} : std::vector<std::string>{});
}

// Live changes nothing and is the one row that expects a press. Each other row alters a single
// thing, on the button, its panel or the canvas, so a failing row names the condition that was not
// respected.
INSTANTIATE_TEST_SUITE_P(
    States, BackKeyOnAButton,
    ::testing::Values(
        ButtonState{"Live", [](BackKey&) {}, true},
        ButtonState{"NotInteractable", [](BackKey& t) { t.backButton().interactable = false; }, false},
        ButtonState{"SwitchedOff", [](BackKey& t) { t.backButton().setEnabled(false); }, false},
        ButtonState{"HiddenWithItsPanel", [](BackKey& t) { t.node("Canvas/Panel").setActive(false); }, false},
        ButtonState{"InAnInertPanel", [](BackKey& t) { t.panel().interactable = false; }, false},
        ButtonState{"InAPanelTouchesPassThrough", [](BackKey& t) { t.panel().blocksInput = false; }, false},
        ButtonState{"WhileTouchesWait", [](BackKey& t) { t.node("Canvas").get<PointerInput>()->setEnabled(false); }, false},
        ButtonState{"OnItsWayOut", [](BackKey& t) { t.node("Canvas/Panel/Back").destroy(); }, false}),
    [](const ::testing::TestParamInfo<ButtonState>& info) { return std::string(info.param.name); });

TEST_F(BackKey, ATakenKeyPressesNothingAndTypingGoesToTheController)
{
    screen().takesKeys = true;
    pressBack();
    EXPECT_TRUE(journal.empty());

    // From here the controller lets every key through, so an empty journal shows that these keys
    // do not reach the button, not that they were taken.
    screen().takesKeys = false;
    press({KeyEvent::Key::Text, "ж"});
    press({KeyEvent::Key::Backspace, {}});
    press({KeyEvent::Key::Enter, {}});
    EXPECT_TRUE(journal.empty()) << "only the back key presses the back button";
    // Four are the taken back key and the three after it. The assertion stops the test before a
    // shorter list is indexed.
    ASSERT_EQ(screen().offered.size(), 4u);
    EXPECT_EQ(screen().offered[0].key, KeyEvent::Key::Back);
    EXPECT_EQ(screen().offered[1].key, KeyEvent::Key::Text);
    EXPECT_EQ(screen().offered[1].text, "ж");
    EXPECT_EQ(screen().offered[2].key, KeyEvent::Key::Backspace);
    EXPECT_EQ(screen().offered[3].key, KeyEvent::Key::Enter);
}

TEST_F(BackKey, EachPressPressesOnceInTheFrameItArrives)
{
    // Queued without press(), which would run the frame at once and leave no moment to look at the
    // journal in between.
    engine.queueKey({KeyEvent::Key::Back, {}});
    EXPECT_TRUE(journal.empty()) << "not before the frame";
    frame();
    EXPECT_EQ(journal.size(), 1u);
    // No key is queued for this frame. Had the first one been kept, it would press again here and
    // the last count would be 3 instead of 2.
    frame();
    pressBack();
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace chitayka
