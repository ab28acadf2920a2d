// The real screens in windows that stand upright: a phone (390 x 844 CSS pixels at a
// pixel ratio of 1) and a tablet (768 x 1024). On every screen no text smaller than
// 16 pixels is left to read. A screen laid out for upright too keeps every button
// whole in the window and clear of the others, its end panel as well; a screen laid
// out only lying down shows the picture that asks to turn the tablet: it fills the
// window, its phone stands wholly in view, and a finger on it presses nothing of the
// game below. Needs an X display; ctest runs it under xvfb-run.
//
// With CHITAYKA_SHOTS naming a folder, every picture checked is also written there
// (upright-Menu-Phone.png, ...), to be looked at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/sdl/frame_capture.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "shell/singleton.hpp"
#include "window_boxes.hpp"
#include "window_support.hpp"

namespace chitayka {
namespace {

using testing::isNear;
using testing::Rgb;

using Shape = testing::WindowShape;

const Shape kUprightShapes[] = {{"Phone", 390, 844}, {"Tablet", 768, 1024}};
// The screens that ask to be turned, and those laid out for upright as well.
const char* const kTurnScreens[] = {"Menu", "Taxi"};
const char* const kStandingScreens[] = {"Letters", "FindWord", "ExcessWord", "MakeWord", "FindImage"};

// The least text a child can read on a phone, in CSS pixels.
constexpr int kLeastTextPixels = 16;
const Rgb kTurnPictureSky{0x8f, 0xd3, 0xf4};

// A drawn item's rectangle in canvas pixels, cut to the canvas: what of it is in the window.
struct Area {
    float left, top, right, bottom;
    bool empty() const { return right <= left || bottom <= top; }
};
Area inView(const DrawItem& item, Vec2 canvasSize)
{
    Vec2 half{std::abs(item.size.x) * 0.5f, std::abs(item.size.y) * 0.5f};
    return {std::max(0.0f, item.center.x - half.x), std::max(0.0f, item.center.y - half.y),
            std::min(canvasSize.x, item.center.x + half.x), std::min(canvasSize.y, item.center.y + half.y)};
}

// Hides what of the text is in view: an opaque, unturned panel drawn later over all of it.
bool covers(const DrawItem& panel, const Area& text, Vec2 canvasSize)
{
    if (panel.kind != DrawItem::Kind::Panel || panel.color.a < 0.99f || panel.angle != 0) return false;
    Area over = inView(panel, canvasSize);
    return over.left <= text.left && text.right <= over.right && over.top <= text.top && text.bottom <= over.bottom;
}

class UprightScreens : public ::testing::TestWithParam<std::tuple<Shape, const char*>> {
protected:
    static constexpr double kStep = 1.0 / 30.0;

    const Shape& shape() const { return std::get<0>(GetParam()); }
    std::string screen() const { return std::get<1>(GetParam()); }

    void SetUp() override
    {
        if (!testing::hasDisplay()) GTEST_SKIP() << testing::kNoDisplay;
        backend_ = std::make_unique<SdlBackend>(testing::softwareWindow(shape().width, shape().height));
        engine_ = std::make_unique<Engine>(*backend_, store_, 1);
        ASSERT_TRUE(setUpGame(*engine_, screen()));
        advance(2);  // past every screen's opening moves
    }
    void TearDown() override
    {
        engine_.reset();
        backend_.reset();
    }

    void advance(double seconds)
    {
        for (int i = static_cast<int>(seconds / kStep + 0.5); i > 0; --i) frame();
    }
    void frame()
    {
        clock_ += kStep;
        engine_->runFrame(clock_);
    }

    CapturedFrame capture()
    {
        backend_->captureNextFrame();
        frame();
        std::optional<CapturedFrame> shot = backend_->takeCapturedFrame();
        EXPECT_TRUE(shot) << SDL_GetError();
        if (!shot) return {};
        testing::keepShotIfAsked(*shot, "upright-" + screen() + (shots_++ ? "-" + std::to_string(shots_) : "") + "-" +
                                            shape().name);
        return *shot;
    }

    using Box = testing::WindowBox;
    Box windowBox(const Node& n) const { return testing::windowBoxOf(*engine_, n); }

    // A finger on the node's centre, as a child taps it.
    void tap(const std::string& path)
    {
        Node* target = engine_->find(path);
        ASSERT_NE(target, nullptr) << path;
        Vec2 at = windowBox(*target).centre();
        engine_->queuePointer({PointerEvent::Type::Down, at});
        frame();
        engine_->queuePointer({PointerEvent::Type::Up, at});
        frame();
    }

    Vec2 centreOf(const Node& n) const
    {
        return windowBox(n).centre();
    }
    void pointer(PointerEvent::Type type, Vec2 at)
    {
        engine_->queuePointer({type, at});
        frame();
    }
    // Picks up what lies on `from` and carries it `share` of the way to `to`; let go there when the share is whole.
    void drag(const Node& from, const Node& to, float share = 1)
    {
        Vec2 start = centreOf(from), end = centreOf(to);
        pointer(PointerEvent::Type::Down, start);
        for (int i = 1; i <= 4; ++i)
            pointer(PointerEvent::Type::Move, lerp(start, end, share * static_cast<float>(i) / 4));
        if (share >= 1) pointer(PointerEvent::Type::Up, end);
    }

    // Every text left in view (not under an opaque panel, not off the window) is big enough to read.
    ::testing::AssertionResult readable()
    {
        const DisplayList& list = engine_->buildDisplayList();
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        bool small = false;
        for (size_t i = 0; i < list.items.size(); ++i) {
            const DrawItem& text = list.items[i];
            if (text.kind != DrawItem::Kind::Text || text.lines.empty() || text.color.a < 0.05f) continue;
            Area shown = inView(text, list.canvasSize);
            bool hidden = shown.empty();
            for (size_t j = i + 1; j < list.items.size() && !hidden; ++j)
                hidden = covers(list.items[j], shown, list.canvasSize);
            if (hidden || text.pixelSize >= kLeastTextPixels) continue;
            if (!small) result = ::testing::AssertionFailure();
            small = true;
            result << "«" << text.text << "» is drawn at " << text.pixelSize << " px; ";
        }
        return result;
    }

    // Every button a finger can press lies wholly in the window and on no other; `atLeast` of them.
    ::testing::AssertionResult buttonsWholeAndApart(size_t atLeast) const
    {
        std::vector<const Node*> buttons;
        for (Button* button : engine_->findAll<Button>()) {
            const Node& n = button->node();
            if (!button->interactable || !groupStateOf(n).interactable) continue;
            Box box = windowBox(n);
            Vec2 centre = engine_->viewport().toCanvas(box.centre());
            for (const Node* hit = engine_->input().hitTest(centre); hit; hit = hit->parent())
                if (hit == &n) {
                    buttons.push_back(&n);
                    break;
                }
        }
        if (buttons.size() < atLeast)
            return ::testing::AssertionFailure() << buttons.size() << " buttons can be pressed, expected " << atLeast;
        for (size_t i = 0; i < buttons.size(); ++i) {
            Box a = windowBox(*buttons[i]);
            if (!a.within(static_cast<float>(shape().width), static_cast<float>(shape().height)))
                return ::testing::AssertionFailure() << buttons[i]->path() << " is cut off by the window's edge";
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                Box b = windowBox(*buttons[j]);
                if (a.overlaps(b))
                    return ::testing::AssertionFailure() << buttons[i]->path() << " overlaps " << buttons[j]->path();
            }
        }
        return ::testing::AssertionSuccess();
    }

    MemorySettingsStore store_;
    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<Engine> engine_;
    double clock_ = 0;
    int shots_ = 0;
};

class TurnedScreens : public UprightScreens {};
class StandingScreens : public UprightScreens {};

TEST_P(TurnedScreens, ALandscapeScreenAsksToTurnTheTabletWithAPictureThatFillsTheWindow)
{
    CapturedFrame shot = capture();
    ASSERT_EQ(shot.width, shape().width);
    ASSERT_EQ(shot.height, shape().height);

    Node* turn = engine_->find("Canvas/TurnPicture");
    ASSERT_NE(turn, nullptr);
    EXPECT_TRUE(turn->activeInHierarchy());
    // Its sky reaches every edge of the window and the corners: the game is wholly hidden.
    for (auto [x, y] : {std::pair{0, 0}, {shot.width - 1, 0}, {0, shot.height - 1}, {shot.width - 1, shot.height - 1},
                        {shot.width / 2, 2}, {shot.width / 2, shot.height - 3}})
        EXPECT_TRUE(isNear(shot.at(x, y), kTurnPictureSky, 3)) << "the picture's sky at " << x << ", " << y;

    // The phone stands wholly in the window, big enough to be seen from a child's arm.
    Box phone = windowBox(*engine_->find("Canvas/TurnPicture/Phone"));
    EXPECT_GE(phone.left, 0);
    EXPECT_GE(phone.top, 0);
    EXPECT_LE(phone.right, static_cast<float>(shot.width));
    EXPECT_LE(phone.bottom, static_cast<float>(shot.height));
    EXPECT_GE(phone.right - phone.left, shot.width * 0.3f) << "the phone is too small to see";

    EXPECT_TRUE(readable());
}

TEST_P(TurnedScreens, AFingerOnTheTurnPicturePressesNothingOfTheGameBelow)
{
    // The back button's corner (the exit's, on the menu) and the middle of the screen.
    for (Vec2 at : {Vec2{40, 40}, Vec2{shape().width - 40.0f, 40}, Vec2{shape().width / 2.0f, shape().height / 2.0f}}) {
        engine_->queuePointer({PointerEvent::Type::Down, at});
        frame();
        engine_->queuePointer({PointerEvent::Type::Up, at});
        frame();
    }
    advance(3);
    EXPECT_EQ(engine_->screens().currentName(), screen());
}

TEST_P(StandingScreens, AScreenLaidOutUprightKeepsItsButtonsWholeAndItsTextsReadableItsEndPanelToo)
{
    capture();
    Node* turn = engine_->find("Canvas/TurnPicture");
    EXPECT_TRUE(!turn || !turn->activeInHierarchy()) << "no picture asks to turn the tablet";
    EXPECT_TRUE(readable());
    EXPECT_TRUE(buttonsWholeAndApart(1)) << "the back button and whatever the screen offers";

    // As after the last round.
    ASSERT_TRUE(Singleton::instance);
    Singleton::instance->createAndShowEndPanel();
    advance(1);
    capture();
    EXPECT_TRUE(readable()) << "the end panel";
    EXPECT_TRUE(buttonsWholeAndApart(2)) << "back to the menu and play again";
}

class FindImageUpright : public UprightScreens {};

TEST_P(FindImageUpright, BothLevelsStandUprightWithTheirPicturesAndWordsWholeAndReadable)
{
    capture();
    EXPECT_TRUE(buttonsWholeAndApart(3)) << "the two levels and the back button";
    tap("Canvas/LevelChoose/Level1");
    advance(2);
    capture();
    EXPECT_TRUE(readable()) << "level 1";
    EXPECT_TRUE(buttonsWholeAndApart(5)) << "four pictures and the back button";

    tap("Canvas/BackButton");
    advance(1.5);
    tap("Canvas/LevelChoose/Level2");
    advance(2);
    capture();
    EXPECT_TRUE(readable()) << "level 2";
    EXPECT_TRUE(buttonsWholeAndApart(5)) << "four words and the back button";
}

class LettersUpright : public UprightScreens {};

TEST_P(LettersUpright, TheBoardAndThePlayerStandUprightWithTheirLettersAndButtonsWholeAndReadable)
{
    tap("Canvas/LevelChoose/ConsonantVowel");
    advance(2);
    capture();
    EXPECT_TRUE(readable()) << "the board";
    EXPECT_TRUE(buttonsWholeAndApart(22)) << "21 consonants and the back button";

    tap("Canvas/LettersPanel/LettersGrid/Letter0");
    advance(2.5);
    capture();
    EXPECT_TRUE(readable()) << "the player";
    EXPECT_TRUE(buttonsWholeAndApart(1)) << "the back button";
    // Every syllable said: the buttons for the next syllable and the next consonant come.
    advance(30);
    capture();
    EXPECT_TRUE(readable()) << "the player at its end";
    EXPECT_TRUE(buttonsWholeAndApart(2)) << "the next consonant and the back button";
}

class MakeWordUpright : public UprightScreens {};

TEST_P(MakeWordUpright, ThePictureTheSlotsAndTheLettersStandUprightAndTheLettersCanBeDraggedIntoPlace)
{
    Node& slots = *engine_->find("Canvas/MakeWordPanel/Slots");
    Node& letters = *engine_->find("Canvas/MakeWordPanel/Letters");
    ASSERT_GE(slots.childCount(), 3u);
    // The first two letters of the word, each from a tile that carries it, and a third on its way.
    for (size_t s = 0; s < 2; ++s)
        for (size_t c = 0; c < letters.childCount(); ++c) {
            Node& cell = *letters.child(c);
            if (cell.childCount() == 0 || cell.child(0)->findInSubtree<Text>()->text != slots.child(s)->name()) continue;
            drag(*cell.child(0), *slots.child(s));
            break;
        }
    for (size_t s = 0; s < 2; ++s)
        EXPECT_EQ(slots.child(s)->findInSubtree<Text>()->text, slots.child(s)->name()) << "slot " << s << " shows its letter";
    for (size_t c = 0; c < letters.childCount(); ++c)
        if (letters.child(c)->childCount() > 0) {
            drag(*letters.child(c)->child(0), *slots.child(2), 0.5f);
            break;
        }
    capture();
    EXPECT_TRUE(readable());
    EXPECT_TRUE(buttonsWholeAndApart(3)) << "two revert buttons and the back button";
    pointer(PointerEvent::Type::Up, centreOf(*slots.child(2)));
}

class FindWordUpright : public UprightScreens {};

TEST_P(FindWordUpright, BothLevelsStandUprightWithTheirPartsWholeAndReadableAndAPartIsJoinedAsBefore)
{
    capture();
    EXPECT_TRUE(readable()) << "the level choice";
    EXPECT_TRUE(buttonsWholeAndApart(3)) << "the two levels and the back button";

    tap("Canvas/LevelChoosePanel/LevelButtons/Level1Button");
    advance(2);
    Node& slots1 = *engine_->find("Canvas/Level1Panel/Slots");
    std::string before = slots1.child(0)->findInSubtree<Text>()->text;
    drag(*engine_->find("Canvas/Level1Panel/Slots/#3/#0"), *slots1.child(0));
    EXPECT_NE(slots1.child(0)->findInSubtree<Text>()->text, before) << "the part joined the first slot's";
    capture();
    EXPECT_TRUE(readable()) << "level 1";
    EXPECT_TRUE(buttonsWholeAndApart(2)) << "the back button and the revert button of the filled slot";

    tap("Canvas/BackButton");
    advance(2);
    tap("Canvas/LevelChoosePanel/LevelButtons/Level2Button");
    advance(2);
    Node& slots2 = *engine_->find("Canvas/Level2Panel/Slots");
    drag(*slots2.child(1)->child(1), *slots2.child(0));
    drag(*slots2.child(3)->child(1), *slots2.child(2), 0.6f);
    capture();
    EXPECT_TRUE(readable()) << "level 2";
    EXPECT_TRUE(buttonsWholeAndApart(2)) << "the back button and a revert button";
    pointer(PointerEvent::Type::Up, centreOf(*slots2.child(2)));
}

auto caseName = [](const auto& info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param); };

INSTANTIATE_TEST_SUITE_P(Upright, TurnedScreens,
                         ::testing::Combine(::testing::ValuesIn(kUprightShapes), ::testing::ValuesIn(kTurnScreens)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Upright, StandingScreens,
                         ::testing::Combine(::testing::ValuesIn(kUprightShapes), ::testing::ValuesIn(kStandingScreens)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Upright, LettersUpright,
                         ::testing::Combine(::testing::ValuesIn(kUprightShapes), ::testing::Values("Letters")),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Upright, MakeWordUpright,
                         ::testing::Combine(::testing::ValuesIn(kUprightShapes), ::testing::Values("MakeWord")),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Upright, FindWordUpright,
                         ::testing::Combine(::testing::ValuesIn(kUprightShapes), ::testing::Values("FindWord")),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Upright, FindImageUpright,
                         ::testing::Combine(::testing::ValuesIn(kUprightShapes), ::testing::Values("FindImage")),
                         caseName);

}  // namespace
}  // namespace chitayka
