// The real screens drawn in windows of a tablet's 4:3, a laptop's 16:10 and a phone's
// 20:9: the canvas fills each window edge to edge, backgrounds reach the edges, corner
// buttons stand in their corners, and nothing a child can press is cut off or covers
// another. Needs an X display; ctest runs it under a virtual one (xvfb-run).
//
// With CHITAYKA_SHOTS naming a folder, every picture checked is also written there
// (menu-Tablet4x3.png, ...), to be looked at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "games/taxi/taxi_script.hpp"
#include "games/wordgames/dragdrop/slot.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/sdl/frame_capture.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "shell/constants.hpp"
#include "shell/singleton.hpp"
#include "shell/utf8.hpp"
#include "window_boxes.hpp"
#include "window_support.hpp"

namespace chitayka {
namespace {

using testing::isNear;
using testing::Rgb;

using Shape = testing::WindowShape;

const Shape kShapes[] = {{"Tablet4x3", 1024, 768}, {"Laptop16x10", 1280, 800}, {"Phone20x9", 1600, 720}};

// The colours of the layouts that the checks look for.
const Rgb kClearColour{140, 204, 242};  // where nothing is drawn: a bar, if the canvas left one
const Rgb kSky{0x8f, 0xd3, 0xf4};
const Rgb kGrass{0x7c, 0xb3, 0x42};
const Rgb kExitButton{0xff, 0xe3, 0xdc};
const Rgb kSyllablesBackground{0xff, 0xf4, 0xdc};
const Rgb kTaxiSky{0xbf, 0xe6, 0xfb};
const Rgb kRoad{0x5b, 0x66, 0x70};

using Box = testing::WindowBox;

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    static constexpr double kStep = 1.0 / 30.0;

    void SetUp() override
    {
        if (!testing::hasDisplay()) GTEST_SKIP() << testing::kNoDisplay;
        SdlOptions window = testing::softwareWindow(GetParam().width, GetParam().height);
        window.microphonePath = std::string(CHITAYKA_DATA_DIR) + "/Sounds/LetterSounds/alphabet/б.wav";  // «Мой голос» records
        backend_ = std::make_unique<SdlBackend>(window);
        ASSERT_EQ(backend_->screenSize(),
                  (Vec2{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}));
        engine_ = std::make_unique<Engine>(*backend_, store_, 1);
        ASSERT_TRUE(setUpGame(*engine_, "Menu"));
    }
    void TearDown() override
    {
        engine_.reset();
        backend_.reset();
    }

    void frame() { step(kStep); }
    void advance(double seconds)
    {
        for (int i = static_cast<int>(seconds / kStep + 0.5); i > 0; --i) frame();
    }
    // Time in strides of half a second: the taxi's long runs, whose moves are linear.
    void leap(double seconds)
    {
        for (int i = static_cast<int>(seconds / 0.5 + 0.5); i > 0; --i) step(0.5);
    }
    void step(double seconds)
    {
        clock_ += seconds;
        engine_->runFrame(clock_);
    }
    Node& node(const std::string& path) const
    {
        Node* found = engine_->find(path);
        if (!found) ADD_FAILURE() << "no node " << path;
        return found ? *found : *engine_->canvasNode();
    }
    void tap(const std::string& path)
    {
        Vec2 at = centreOf(path);
        pointer(PointerEvent::Type::Down, at);
        pointer(PointerEvent::Type::Up, at);
    }

    // The next frame's pixels, kept in CHITAYKA_SHOTS when it is set.
    CapturedFrame capture(const std::string& screen)
    {
        backend_->captureNextFrame();
        frame();
        std::optional<CapturedFrame> shot = backend_->takeCapturedFrame();
        EXPECT_TRUE(shot) << SDL_GetError();
        if (!shot) return {};
        testing::keepShotIfAsked(*shot, screen + "-" + GetParam().name);
        return *shot;
    }

    Box screenBox(const Node& n) const { return testing::windowBoxOf(*engine_, n); }
    float scale() const { return engine_->viewport().scale; }

    // A finger on the screen: down, moves and up, a frame each.
    Vec2 centreOf(const std::string& path) const { return engine_->input().screenPointOf(node(path)); }
    void pointer(PointerEvent::Type type, Vec2 at)
    {
        engine_->queuePointer({type, at});
        frame();
    }
    // Picks up what lies at `from` and carries it `share` of the way to `to`, still held.
    Vec2 carry(const std::string& from, const std::string& to, float share)
    {
        Vec2 start = centreOf(from), end = centreOf(to);
        pointer(PointerEvent::Type::Down, start);
        for (int i = 1; i <= 4; ++i) pointer(PointerEvent::Type::Move, lerp(start, end, share * static_cast<float>(i) / 4));
        return lerp(start, end, share);
    }
    void dragOnto(const std::string& from, const std::string& to)
    {
        carry(from, to, 1);
        pointer(PointerEvent::Type::Up, centreOf(to));
    }

    // --- checks that hold on every screen ---

    // No pixel along the window's four edges is left in the clear colour.
    static ::testing::AssertionResult noBars(const CapturedFrame& shot)
    {
        for (int x = 0; x < shot.width; x += 4)
            for (int y : {0, shot.height - 1})
                if (isNear(shot.at(x, y), kClearColour, 2))
                    return ::testing::AssertionFailure() << "nothing is drawn at " << x << ", " << y;
        for (int y = 0; y < shot.height; y += 4)
            for (int x : {0, shot.width - 1})
                if (isNear(shot.at(x, y), kClearColour, 2))
                    return ::testing::AssertionFailure() << "nothing is drawn at " << x << ", " << y;
        return ::testing::AssertionSuccess();
    }

    // The buttons and toggles that a finger at their centre would press.
    std::vector<const Node*> pressable() const
    {
        std::vector<const Node*> nodes;
        auto consider = [&](const Component& widget, bool interactable) {
            const Node& n = widget.node();
            if (!interactable || !widget.enabled() || !groupStateOf(n).interactable) return;
            Box box = screenBox(n);
            if (box.width() < 1) return;
            Vec2 centre = engine_->viewport().toCanvas(box.centre());
            for (const Node* hit = engine_->input().hitTest(centre); hit; hit = hit->parent())
                if (hit == &n) return nodes.push_back(&n);
        };
        for (Button* button : engine_->findAll<Button>()) consider(*button, button->interactable);
        for (Toggle* toggle : engine_->findAll<Toggle>()) consider(*toggle, toggle->interactable);
        return nodes;
    }

    // Every button the child can press lies wholly in the window and on no other.
    ::testing::AssertionResult nothingCutOffOrOverlapping(size_t atLeast) const
    {
        std::vector<const Node*> nodes = pressable();
        if (nodes.size() < atLeast)
            return ::testing::AssertionFailure() << nodes.size() << " buttons can be pressed, expected " << atLeast;
        Vec2 window = backend_->screenSize();
        for (size_t i = 0; i < nodes.size(); ++i) {
            Box box = screenBox(*nodes[i]);
            if (box.left < -0.5f || box.top < -0.5f || box.right > window.x + 0.5f || box.bottom > window.y + 0.5f)
                return ::testing::AssertionFailure() << nodes[i]->path() << " is cut off by the window's edge";
            for (size_t j = i + 1; j < nodes.size(); ++j)
                if (box.overlaps(screenBox(*nodes[j])))
                    return ::testing::AssertionFailure() << nodes[i]->path() << " overlaps " << nodes[j]->path();
        }
        return ::testing::AssertionSuccess();
    }

    // The frame fills the window edge to edge, and at least `buttons` buttons can be
    // pressed, none cut off by the window's edge or covering another.
    ::testing::AssertionResult fitsTheWindow(const CapturedFrame& shot, size_t buttons) const
    {
        ::testing::AssertionResult filled = noBars(shot), pressable = nothingCutOffOrOverlapping(buttons);
        if (filled && pressable) return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        if (!filled) failure << filled.message() << (pressable ? "" : "; ");
        if (!pressable) failure << pressable.message();
        return failure;
    }

    // The node's rectangle stands `margin` reference pixels in from the window's edges
    // on the sides named: its own corner of the window.
    ::testing::AssertionResult inCorner(const std::string& path, bool right, float margin) const
    {
        Box box = screenBox(node(path));
        Vec2 window = backend_->screenSize();
        float expected = margin * scale();
        float side = right ? window.x - box.right : box.left;
        if (std::abs(side - expected) > 1.5f || std::abs(box.top - expected) > 1.5f)
            return ::testing::AssertionFailure() << path << " stands " << side << " from the side and " << box.top
                                                 << " from the top, expected " << expected;
        return ::testing::AssertionSuccess();
    }

    MemorySettingsStore store_;
    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<Engine> engine_;
    double clock_ = 0;
};

TEST_P(ScreenShapes, TheMenuHasSkyAtTheTopGrassAtTheBottomAndTheExitButtonInTheUpperRightCorner)
{
    advance(8);  // the train's first entrance
    CapturedFrame shot = capture("menu");
    ASSERT_EQ(shot.width, GetParam().width);

    // Five wagons, the sun and four buttons, all on the screen.
    EXPECT_TRUE(fitsTheWindow(shot, 10));
    // The sun stands in the upper left corner: the sky is judged to its right.
    for (int x = shot.width * 2 / 5; x < shot.width; x += 4)
        ASSERT_TRUE(isNear(shot.at(x, 0), kSky, 3)) << "the sky at the top edge, column " << x;
    for (int x = 0; x < shot.width; x += 4)
        ASSERT_TRUE(isNear(shot.at(x, shot.height - 1), kGrass, 3)) << "the grass at the bottom edge, column " << x;
    EXPECT_TRUE(inCorner("Canvas/MenuButtons/ExitButton", true, 22));
    Box exit = screenBox(node("Canvas/MenuButtons/ExitButton"));
    // Below the door on the button's round face.
    EXPECT_TRUE(isNear(shot.at(static_cast<int>((exit.left + exit.right) / 2), static_cast<int>(exit.bottom - 8 * scale())),
                       kExitButton, 3));
}

TEST_P(ScreenShapes, TheInformationPanelTheSyllablesScreenAndTheEndPanelFitEveryShape)
{
    advance(0.5);
    tap("Canvas/MenuButtons/InfoButton");
    advance(1.5);
    EXPECT_TRUE(fitsTheWindow(capture("menu-info"), 3)) << "the next card, the close button and the longer text";

    engine_->screens().load("Letters");
    advance(0.5);
    EXPECT_TRUE(fitsTheWindow(capture("letters-modes"), 4)) << "the two modes and the corner buttons";
    tap("Canvas/LevelChoose/ConsonantVowel");
    advance(2);
    CapturedFrame board = capture("letters-board");
    EXPECT_TRUE(fitsTheWindow(board, 23)) << "21 consonants and the two corner buttons";
    EXPECT_TRUE(inCorner("Canvas/BackButton", false, 25));
    EXPECT_TRUE(inCorner("Canvas/LetterSoundToggle", true, 25));
    for (int y : {0, board.height - 1})
        EXPECT_TRUE(isNear(board.at(board.width / 2, y), kSyllablesBackground, 3)) << "the background at row " << y;
    for (int x : {0, board.width - 1})
        EXPECT_TRUE(isNear(board.at(x, board.height / 2), kSyllablesBackground, 3)) << "the background at column " << x;

    tap("Canvas/LettersPanel/LettersGrid/Letter0");
    advance(2.5);
    EXPECT_TRUE(fitsTheWindow(capture("letters-player"), 3)) << "the player's toggle and the corner buttons";

    // As after the last consonant.
    ASSERT_TRUE(Singleton::instance);
    Singleton::instance->createAndShowEndPanel();
    advance(1);
    EXPECT_TRUE(fitsTheWindow(capture("end-panel"), 2)) << "back to the menu and play again";
}

// The «Мой голос» board, and Й's recordings (the most a letter has) with the controls under them.
TEST_P(ScreenShapes, TheParentVoicePanelFitsEveryShape)
{
    engine_->screens().load("ParentVoice");
    advance(0.3);
    EXPECT_TRUE(fitsTheWindow(capture("parentvoice-board"), 33)) << "31 letters, the back button and the switch";
    tap("Canvas/Board/Letter6");
    advance(0.3);
    EXPECT_TRUE(fitsTheWindow(capture("parentvoice-letter"), 19))
        << "Й's own sound, its 3 open and 10 closed syllables, the sample, record and row buttons, back and the switch";
    // Held: the meter moves under the record button; let go: the take waits to be kept.
    Vec2 record = centreOf("Canvas/LetterPanel/Record");
    pointer(PointerEvent::Type::Down, record);
    advance(0.1);
    EXPECT_TRUE(fitsTheWindow(capture("parentvoice-recording"), 19)) << "the meter's bar inside the window";
    advance(1);
    pointer(PointerEvent::Type::Up, record);
    advance(0.3);
    EXPECT_TRUE(fitsTheWindow(capture("parentvoice-take"), 22)) << "and the take's own, keep and again buttons";
}

TEST_P(ScreenShapes, TheFindImageLevelsAndTheOddWordScreenFitEveryShape)
{
    engine_->screens().load("FindImage");
    advance(0.5);
    EXPECT_TRUE(fitsTheWindow(capture("findimage-levels"), 3)) << "the two levels and the back button";
    EXPECT_TRUE(inCorner("Canvas/BackButton", false, 25));

    tap("Canvas/LevelChoose/Level1");
    advance(2);
    EXPECT_TRUE(fitsTheWindow(capture("findimage-level1"), 5)) << "four pictures and the back button";

    tap("Canvas/BackButton");
    advance(1.5);
    tap("Canvas/LevelChoose/Level2");
    advance(2);
    EXPECT_TRUE(fitsTheWindow(capture("findimage-level2"), 5)) << "four words and the back button";

    engine_->screens().load("ExcessWord");
    advance(0.5);
    EXPECT_TRUE(fitsTheWindow(capture("excessword"), 5)) << "four words and the back button";
    EXPECT_TRUE(inCorner("Canvas/BackButton", false, 25));
}

TEST_P(ScreenShapes, TheTaxiScreenFitsEveryShapeWithItsSignTheKeyboardAndTheCountersInView)
{
    engine_->screens().load("Taxi");
    advance(0.5);
    EXPECT_TRUE(fitsTheWindow(capture("taxi-levels"), 6)) << "five levels and the back button";

    tap("Canvas/LevelSelect/Level3");
    advance(1);
    leap(5.5);  // well into the first crossing
    CapturedFrame crossing = capture("taxi-crossing");
    EXPECT_TRUE(noBars(crossing));
    Box sign = screenBox(node("Canvas/WorkingPanel/Taxi/Sign"));
    EXPECT_GT(sign.left, 0) << "the whole sign is on the screen";
    EXPECT_LT(sign.right, static_cast<float>(crossing.width));
    EXPECT_TRUE(isNear(crossing.at(crossing.width / 2, 0), kTaxiSky, 3)) << "the sky at the top";
    EXPECT_TRUE(isNear(crossing.at(crossing.width / 2, crossing.height - 1), kRoad, 3)) << "the road at the bottom";

    auto* game = dynamic_cast<TaxiScript*>(engine_->screens().controller());
    ASSERT_NE(game, nullptr);
    // A crossing ends a stride after its 13 s: the next one starts in the frame after.
    leap(13.5 * static_cast<double>(game->words.size()));
    advance(1);
    ASSERT_TRUE(engine_->find("Canvas/CheckPanel")->get<PanelGroup>()->alpha > 0.99f) << "the check is shown";
    // Two words found and one error, then half of the next word, all typed on the screen's keys.
    auto type = [&](const std::string& word) {
        for (const std::string& letter : utf8::letters(utf8::toUpper(word)))
            for (const auto& row : node("Canvas/CheckPanel/Keyboard").children())
                if (Node* key = row->find(letter)) tap(key->path());
    };
    for (const std::string& word : {game->words[0], game->words[1], std::string("кит")}) {
        type(word);
        tap("Canvas/CheckPanel/CheckButton");
    }
    type(utf8::substring(game->words[0], 0, 3));
    advance(1);
    EXPECT_EQ(game->rightWords, 2);
    EXPECT_EQ(game->wrongWords, 1);
    EXPECT_TRUE(fitsTheWindow(capture("taxi-check"), 36)) << "33 keys, delete, check and the back button";
}

// Mid-play: a level-2 puzzle while a part is carried, and a picture with some letters placed.
TEST_P(ScreenShapes, TheWordGamesFitEveryShapeInTheMiddleOfAMove)
{
    engine_->screens().load("FindWord");
    advance(0.5);
    EXPECT_TRUE(fitsTheWindow(capture("findword-levels"), 3)) << "the two levels and the back button";

    tap("Canvas/LevelChoosePanel/LevelButtons/Level1Button");
    advance(2);
    dragOnto("Canvas/Level1Panel/Slots/#3/#0", "Canvas/Level1Panel/Slots/#0");
    EXPECT_TRUE(fitsTheWindow(capture("findword-level1"), 2)) << "the back button and the revert button of the filled slot";
    EXPECT_TRUE(inCorner("Canvas/BackButton", false, 25));

    tap("Canvas/BackButton");
    advance(2);
    tap("Canvas/LevelChoosePanel/LevelButtons/Level2Button");
    advance(2);
    // Five parts onto parts they make words with, and the sixth on its way.
    const std::string level2Slot = "Canvas/Level2Panel/Slots/#";
    std::vector<std::pair<int, int>> joins;
    std::vector<bool> used(12, false);
    for (int a = 0; a < 12; ++a)
        for (int b = 0; b < 12 && !used[static_cast<size_t>(a)]; ++b) {
            if (a == b || used[static_cast<size_t>(b)]) continue;
            std::string joined = joinWordParts(node(level2Slot + std::to_string(b)).findInSubtree<Text>()->text,
                                               node(level2Slot + std::to_string(a)).findInSubtree<Text>()->text);
            if (std::find(Constants::wordsFinder.begin(), Constants::wordsFinder.end(), joined) == Constants::wordsFinder.end())
                continue;
            used[static_cast<size_t>(a)] = used[static_cast<size_t>(b)] = true;
            joins.emplace_back(a, b);
        }
    for (int a = 0; a < 12; ++a)  // whatever the greedy pairing left over
        for (int b = a + 1; b < 12 && !used[static_cast<size_t>(a)]; ++b)
            if (!used[static_cast<size_t>(b)]) {
                used[static_cast<size_t>(a)] = used[static_cast<size_t>(b)] = true;
                joins.emplace_back(a, b);
            }
    ASSERT_EQ(joins.size(), 6u);
    for (size_t j = 0; j < 5; ++j)
        dragOnto(level2Slot + std::to_string(joins[j].first) + "/#1", level2Slot + std::to_string(joins[j].second));
    carry(level2Slot + std::to_string(joins[5].first) + "/#1", level2Slot + std::to_string(joins[5].second), 0.7f);
    EXPECT_TRUE(fitsTheWindow(capture("findword-level2-drag"), 6)) << "five revert buttons and the back button";
    pointer(PointerEvent::Type::Up, centreOf(level2Slot + std::to_string(joins[5].second)));
    advance(0.5);
    CapturedFrame check = capture("findword-level2-check");
    EXPECT_TRUE(inCorner("Canvas/CheckButton", true, 25));
    EXPECT_TRUE(nothingCutOffOrOverlapping(8)) << "six revert buttons, the back and the check button";
    tap("Canvas/CheckButton");
    advance(1.3);
    CapturedFrame judged = capture("findword-level2-judged");
    EXPECT_TRUE(noBars(judged));

    engine_->screens().load("MakeWord");
    advance(0.5);
    EXPECT_TRUE(fitsTheWindow(capture("makeword"), 1)) << "the back button";
    Node& slots = node("Canvas/MakeWordPanel/Slots");
    Node& letters = node("Canvas/MakeWordPanel/Letters");
    // The first two letters of the word, each from a tile that carries it.
    for (size_t s = 0; s < 2; ++s)
        for (size_t t = 0; t < letters.childCount(); ++t) {
            Node& cell = *letters.child(t);
            if (cell.childCount() == 0 || cell.child(0)->findInSubtree<Text>()->text != slots.child(s)->name()) continue;
            dragOnto(cell.path() + "/#0", slots.child(s)->path());
            break;
        }
    carry(letters.path() + "/#" + std::to_string(letters.childCount() - 1) + "/#0", slots.path() + "/#2", 0.5f);
    EXPECT_TRUE(fitsTheWindow(capture("makeword-placed"), 3)) << "two revert buttons and the back button";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chitayka
