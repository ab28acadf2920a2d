// The parents' screen drawn in windows of a tablet's 4:3, a laptop's 16:10, a phone's
// 20:9 and a phone held upright, on a year of made-up play: the gate, the four
// pictures and the confirmation fill the window, every picture with its title and its
// explanation under it stands wholly in view, and no button is cut off or covers another.
// Needs an X display; ctest runs it under a virtual one (xvfb-run).
//
// With CHITAYKA_SHOTS naming a folder, every picture checked is also written there
// (parents-figures-Tablet4x3.png, ...), to be looked at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/game_setup.hpp"
#include "parents/parents_script.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/frame_capture.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "support/year_of_play.hpp"
#include "window_boxes.hpp"
#include "window_support.hpp"

namespace chitayka {
namespace {

using testing::isNear;
using testing::Rgb;

using Shape = testing::WindowShape;

// Each name goes into the test's name, its temporary folder and its shot's file name, so the names
// have to differ from one another. PhoneUpright is the only shape taller than it is wide, and so
// the only one that takes the single-column branch of the picture test.
const Shape kShapes[] = {
    {"Tablet4x3", 1024, 768}, {"Laptop16x10", 1280, 800}, {"Phone20x9", 1600, 720}, {"PhoneUpright", 720, 1600}};

const Rgb kBackground{0xf4, 0xf1, 0xea};
// Day 20527 after 1 January 1970 is 15 March 2026, the date the export test expects in its file
// name. The LL suffixes keep the product, about 1.77 million million milliseconds, from
// overflowing an int.
constexpr WallMillis kNoon = 20527LL * 24 * 3600 * 1000 + 12LL * 3600 * 1000;

using Box = testing::WindowBox;

// Runs the Parents screen frame by frame on a clock of its own, once for each window shape. Every
// test begins half a second in, at the gate; those that need the pictures pass it first with
// holdTheCircle().
class ParentsShapes : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override
    {
        if (!testing::hasDisplay()) GTEST_SKIP() << testing::kNoDisplay;
        testing::addAll(records_, testing::yearOfPlay(kNoon));
        SdlOptions options = testing::softwareWindow(GetParam().width, GetParam().height);
        // An export goes beside the settings file: here, into a folder of the test's own,
        // apart from the same test of the other shapes running beside it.
        testFolder_ = std::filesystem::path(::testing::TempDir()) /
                      ("chitayka-parents-render-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // The fixture names this folder but never creates it, so the export test passes only if
        // the program makes both levels itself.
        dataFolder_ = testFolder_ / "share" / "chitayka";
        options.settingsPath = (dataFolder_ / "settings.json").string();
        backend_ = std::make_unique<SdlBackend>(options);
        engine_ = std::make_unique<Engine>(*backend_, settings_, 1);
        // The records and the wall clock go in before the screen is set up, so that it opens on
        // the year of play, at noon of its last day.
        engine_->usePlayRecords(records_);
        engine_->setWallStart(kNoon);
        ASSERT_TRUE(setUpGame(*engine_, "Parents"));
        advance(0.5);
    }
    void TearDown() override
    {
        // The engine was built on the backend, so it goes first. After a skipped SetUp this still
        // runs, with both pointers null and the folder's path empty, and has nothing to do.
        engine_.reset();
        backend_.reset();
        std::filesystem::remove_all(testFolder_);
    }

    // Holds only while Parents is the current screen, as SetUp leaves it.
    ParentsScript& parents() const { return *dynamic_cast<ParentsScript*>(engine_->screens().controller()); }
    // Runs whole frames of a thirtieth of a second, rounded to the nearest: 0.5 gives 15 frames,
    // 3.1 gives 93, and anything under a sixtieth gives none.
    void advance(double seconds)
    {
        for (int i = static_cast<int>(seconds * 30 + 0.5); i > 0; --i) engine_->runFrame(clock_ += 1.0 / 30);
    }
    // The event waits in the queue until a frame runs, so one frame follows each event. A press
    // and its release thus fall in separate frames.
    void pointer(PointerEvent::Type type, Vec2 at)
    {
        engine_->queuePointer({type, at});
        advance(1.0 / 30);
    }
    void tap(const Node& node)
    {
        Vec2 at = engine_->input().screenPointOf(node);
        pointer(PointerEvent::Type::Down, at);
        pointer(PointerEvent::Type::Up, at);
    }
    // The circle stays pressed for 94 frames, one from pointer() and 93 from advance(), before the
    // release. A failed assertion here ends only this helper; the calling test goes on, already
    // marked as failed.
    void holdTheCircle()
    {
        Vec2 at = engine_->input().screenPointOf(*parents().circleShape);
        pointer(PointerEvent::Type::Down, at);
        advance(3.1);
        pointer(PointerEvent::Type::Up, at);
        ASSERT_TRUE(parents().figuresPanel->activeInHierarchy());
    }

    // The request has to come before the frame it captures, so every capture also moves the clock
    // on by one frame. Without a shot the test fails but carries on with an empty frame.
    CapturedFrame capture(const std::string& what)
    {
        backend_->captureNextFrame();
        advance(1.0 / 30);
        std::optional<CapturedFrame> shot = backend_->takeCapturedFrame();
        EXPECT_TRUE(shot) << SDL_GetError();
        if (!shot) return {};
        testing::keepShotIfAsked(*shot, what + "-" + GetParam().name);
        return *shot;
    }

    Box screenBox(const Node& n) const { return testing::windowBoxOf(*engine_, n); }
    ::testing::AssertionResult inView(const Node& n) const
    {
        Vec2 window = backend_->screenSize();
        Box box = screenBox(n);
        if (box.within(window.x, window.y)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << n.path() << " reaches out of the window: " << box.left << ", "
                                             << box.top << " to " << box.right << ", " << box.bottom;
    }
    // Samples every eighth pixel along the four borders, with a tolerance of 3 from the background
    // colour. Bars left beside a screen that doesn't fill its window would show up here.
    static ::testing::AssertionResult backgroundAtTheEdges(const CapturedFrame& shot)
    {
        for (int x = 0; x < shot.width; x += 8)
            for (int y : {0, shot.height - 1})
                if (!isNear(shot.at(x, y), kBackground, 3))
                    return ::testing::AssertionFailure() << "no background at " << x << ", " << y;
        for (int y = 0; y < shot.height; y += 8)
            for (int x : {0, shot.width - 1})
                if (!isNear(shot.at(x, y), kBackground, 3))
                    return ::testing::AssertionFailure() << "no background at " << x << ", " << y;
        return ::testing::AssertionSuccess();
    }
    // The buttons shown, none out of the window, none over another.
    ::testing::AssertionResult buttonsApart(const std::vector<const Node*>& buttons) const
    {
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (auto fits = inView(*buttons[i]); !fits) return fits;
            // Starting at i + 1 compares each pair once: four buttons make six pairs.
            for (size_t j = i + 1; j < buttons.size(); ++j)
                if (screenBox(*buttons[i]).overlaps(screenBox(*buttons[j])))
                    return ::testing::AssertionFailure() << buttons[i]->path() << " overlaps " << buttons[j]->path();
        }
        return ::testing::AssertionSuccess();
    }

    std::filesystem::path testFolder_;  // removed with all it holds
    std::filesystem::path dataFolder_;
    // Both stores are declared before the engine that uses them, so they outlive it when the
    // members are destroyed in reverse order.
    MemorySettingsStore settings_;
    MemoryPlayRecordStore records_;
    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<Engine> engine_;
    double clock_ = 0;
};

TEST_P(ParentsShapes, TheGateShowsItsInstructionAndThreeShapesApart)
{
    CapturedFrame shot = capture("parents-gate");
    EXPECT_TRUE(backgroundAtTheEdges(shot));
    Node& gate = *parents().gatePanel;
    EXPECT_TRUE(inView(*gate.find("Instruction")));
    std::vector<const Node*> shapes;
    for (const auto& shape : parents().gateShapes->children()) shapes.push_back(shape.get());
    // The back button joins the shapes, so a shape that covers it fails as well.
    shapes.push_back(engine_->find("Canvas/BackButton"));
    EXPECT_TRUE(buttonsApart(shapes));
}

TEST_P(ParentsShapes, EveryPictureStandsInViewWithItsTitleAboveAndItsExplanationBelow)
{
    holdTheCircle();
    advance(0.5);
    CapturedFrame shot = capture("parents-figures");
    EXPECT_TRUE(backgroundAtTheEdges(shot));
    for (const char* card : {"Minutes", "Games", "Board", "Hardest"}) {
        SCOPED_TRACE(card);
        Node& cards = *parents().figuresPanel->find("Cards");
        Node& title = *cards.find(std::string(card) + "/Title");
        Node& chart = *cards.find(std::string(card) + "/Chart");
        Node& explanation = *cards.find(std::string(card) + "/Explanation");
        for (Node* part : {&title, &chart, &explanation}) EXPECT_TRUE(inView(*part));
        // Window coordinates grow downwards. Neighbours may overlap by up to one pixel: with a
        // chart's top at 200, a title ending at 201 still passes.
        EXPECT_LE(screenBox(title).bottom, screenBox(chart).top + 1);
        EXPECT_GE(screenBox(explanation).top, screenBox(chart).bottom - 1);
    }
    // Two by two on a wide screen; one under another on an upright one, each as wide as the screen.
    Node& cards = *parents().figuresPanel->find("Cards");
    Box minutes = screenBox(*cards.find("Minutes")), games = screenBox(*cards.find("Games"));
    Box board = screenBox(*cards.find("Board")), hardest = screenBox(*cards.find("Hardest"));
    if (GetParam().height > GetParam().width) {
        EXPECT_LE(minutes.bottom, games.top);
        EXPECT_LE(games.bottom, board.top);
        EXPECT_LE(board.bottom, hardest.top);
        // On the upright phone, 720 pixels wide, the card has to be wider than 648.
        EXPECT_GT(minutes.right - minutes.left, 0.9f * static_cast<float>(GetParam().width));
    } else {
        EXPECT_LE(minutes.right, games.left);
        EXPECT_LE(minutes.bottom, board.top);
        EXPECT_LE(board.right, hardest.left);
    }
    std::vector<const Node*> buttons = {engine_->find("Canvas/BackButton"), &parents().practiceToggle->node(),
                                        &parents().exportButton->node(), &parents().eraseButton->node()};
    EXPECT_TRUE(buttonsApart(buttons));
}

TEST_P(ParentsShapes, TheConfirmationStandsOverThePictures)
{
    holdTheCircle();
    tap(parents().eraseButton->node());
    advance(0.5);
    // Taken for its shot and for the check that a frame came at all; the boxes below are measured
    // from the nodes.
    capture("parents-confirm");
    EXPECT_TRUE(buttonsApart({&parents().confirmEraseButton->node(), &parents().cancelEraseButton->node()}));
}

TEST_P(ParentsShapes, AnExportSaysWhereTheFileWentInFullWithinTheWindow)
{
    holdTheCircle();
    tap(parents().exportButton->node());
    advance(0.5);
    capture("parents-export");
    std::filesystem::path written = dataFolder_ / "chitayka-2026-03-15.csv";
    EXPECT_TRUE(std::filesystem::exists(written));
    // The message is compared as text, so the expected path is normalised first: a temporary
    // folder spelt with a doubled slash or a dot would otherwise differ from the same path on the
    // screen.
    EXPECT_EQ(parents().statusText->text, "Файл сохранён: " + written.lexically_normal().string());
    EXPECT_TRUE(inView(parents().statusText->node()));
}

// GoogleTest accepts only letters, digits and underscores in these names, hence 4x3 and not 4:3.
INSTANTIATE_TEST_SUITE_P(Shapes, ParentsShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chitayka
