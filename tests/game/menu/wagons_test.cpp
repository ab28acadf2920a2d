// The wagons and the sun: each leads to its game, some after a farewell wave.
#include "menu_fixture.hpp"

namespace chitayka {
namespace {

using testing::kClick;
using testing::MenuFixture;

struct Departure {
    const char* target;   // what the child taps
    const char* trigger;  // the train's farewell animation, or none
    const char* screen;
    double delay;         // from the press to the load
    int clicks;           // heard together at the press
};

void PrintTo(const Departure& d, std::ostream* out) { *out << d.target; }

class Departures : public MenuFixture, public ::testing::WithParamInterface<Departure> {
protected:
    // Long enough for the train and the sun to have come to rest.
    Departures() { advance(8); }
};

TEST_P(Departures, PlayTheClickWaveAndLoadTheGameOnTime)
{
    const Departure& d = GetParam();
    Ref<Animator> train = menu().train;
    double pressed = engine->time() + 2 * kFrame;  // a tap is a press and, a frame later, the release
    std::string printed = play(std::string("tap ") + d.target + "\n");
    if (train) {
        if (d.trigger) {
            EXPECT_EQ(train->triggerCount(d.trigger), 1);
        } else {
            EXPECT_EQ(train->lastTrigger(), "") << "this game leaves without a farewell";
        }
    }
    printed += play("wait 2\n");
    std::vector<std::string> requests = screenRequests(printed);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), stamp(pressed + d.delay) + " " + d.screen);
    ASSERT_EQ(playsOf(kClick).size(), 1u);
    EXPECT_EQ(playsOf(kClick)[0].second, d.clicks);
    EXPECT_EQ(stamp(playsOf(kClick)[0].first), stamp(pressed));
}

INSTANTIATE_TEST_SUITE_P(
    Menu, Departures,
    ::testing::Values(Departure{"@letters", "slogi", "Letters", 1.5, 1},
                      Departure{"@words", "slova", "FindWord", 1.5, 1},
                      Departure{"@excessWord", "liwnee_slovo", "ExcessWord", 1.5, 1},
                      Departure{"@makeWord", nullptr, "MakeWord", 0, 1},
                      Departure{"@taxi", "taksi", "Taxi", 1.5, 1},
                      Departure{"@sunButton/Sun", nullptr, "FindImage", 0, 2}),
    [](const auto& info) { return std::string(info.param.screen); });

class LeavingTheMenu : public MenuFixture {
protected:
    LeavingTheMenu() { advance(8); }
};

TEST_F(LeavingTheMenu, APressDuringAnotherWagonsWaveLoadsItsOwnGameAtOnce)
{
    for (const char* atOnce : {"@makeWord", "@sunButton/Sun"}) {
        launch();
        advance(8);
        std::string printed = play(std::string("tap @words\nwait 0.5\ntap ") + atOnce + "\nwait 2\n");
        std::vector<std::string> requests = screenRequests(printed);
        ASSERT_FALSE(requests.empty()) << printed;
        std::string screen = std::string(atOnce) == "@makeWord" ? "MakeWord" : "FindImage";
        EXPECT_EQ(requests.front(), stamp(8.0 + 4 * kFrame + 0.5) + " " + screen) << printed;
    }
}

TEST_F(LeavingTheMenu, AGameWhoseLayoutIsMissingLeavesTheChildOnTheMenu)
{
    backend.takeAway("layouts/Taxi.json");
    std::string printed = play("tap @taxi\nwait 2\n");
    EXPECT_NE(printed.find("log no layout for screen \"Taxi\""), std::string::npos) << printed;
    EXPECT_EQ(engine->screens().currentName(), "Menu");
    // And the menu still answers.
    EXPECT_EQ(screenRequests(play("tap @excessWord\nwait 2\n")).size(), 1u);
}

TEST_F(LeavingTheMenu, EveryTouchTargetIsBigEnoughForASmallFinger)
{
    std::vector<Button*> buttons;
    for (auto& root : engine->roots()) root->collectInSubtree<Button>(buttons, false);
    ASSERT_GE(buttons.size(), 20u);
    for (Button* button : buttons) {
        Vec2 size = button->node().rectSize();
        EXPECT_GE(std::min(size.x, size.y), 96.0f) << button->node().path();
    }
}

}  // namespace
}  // namespace chitayka
