// A child turns the tablet upright in the middle of a game and back again: the screen
// takes its upright layout and, lying again, stands exactly as it stood before, and the
// game goes on under the finger as if nothing had happened.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/screen_fixture.hpp"

namespace chitayka {
namespace {

using testing::ScreenFixture;

constexpr Vec2 kLying{1280, 800};
constexpr Vec2 kUpright{390, 844};

// Where every node with a rectangle stands: its anchors, place, size and scale.
struct Pose {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec3 scale;
    friend bool operator==(const Pose&, const Pose&) = default;
};

std::map<std::string, Pose> posesOf(const Node& root)
{
    std::map<std::string, Pose> poses;
    auto visit = [&poses](const Node& n, auto& self) -> void {
        if (n.hasRect()) {
            const RectTransform& r = n.rect();
            poses[n.path()] = {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta, n.localScale()};
        }
        for (const auto& child : n.children()) self(*child, self);
    };
    visit(root, visit);
    return poses;
}

struct Case {
    const char* screen;
    const char* level;   // the button that opens a level, or empty for none
    const char* moved;   // a node the upright layout moves
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.screen; }

const Case kCases[] = {
    {"Letters", "Canvas/LevelChoose/ConsonantVowel", "Canvas/LettersPanel/LettersGrid"},
    {"FindWord", "Canvas/LevelChoosePanel/LevelButtons/Level1Button", "Canvas/Level1Panel/Title"},
    {"ExcessWord", "", "Canvas/WordsPanel/TextPanel"},
    {"MakeWord", "", "Canvas/MakeWordPanel/Picture"},
    {"FindImage", "Canvas/LevelChoose/Level2", "Canvas/Level2Panel/TextsPanel"},
};

class TurningScreens : public ScreenFixture, public ::testing::WithParamInterface<Case> {
protected:
    TurningScreens() : ScreenFixture({GetParam().screen, 7, true}) {}

    void turn(Vec2 window)
    {
        backend.setScreenSize(window);
        advance(0.5);
    }
};

TEST_P(TurningScreens, TurnedUprightMidPlayAndBackTheScreenStandsAsBeforeAndStillAnswersTheFinger)
{
    backend.setScreenSize(kLying);
    launch();
    advance(1);
    if (*GetParam().level) {
        tap(at(GetParam().level));
        advance(2.5);
    }
    const Node& canvas = *engine->find("Canvas");
    std::map<std::string, Pose> lying = posesOf(canvas);

    turn(kUpright);
    EXPECT_NE(posesOf(canvas).at(GetParam().moved), lying.at(GetParam().moved)) << "the upright layout holds";
    Node* turnPicture = engine->find("Canvas/TurnPicture");
    EXPECT_TRUE(!turnPicture || !turnPicture->activeInHierarchy()) << "nothing asks to turn the tablet";

    turn(kLying);
    std::map<std::string, Pose> again = posesOf(canvas);
    for (const auto& [path, pose] : lying) EXPECT_TRUE(again.count(path) && again.at(path) == pose) << path << " moved";

    // The back button answers where it stands: one level down, or to the menu.
    std::string screen = engine->screens().currentName();
    tap(at("Canvas/BackButton"));
    advance(2);
    if (*GetParam().level)
        EXPECT_EQ(engine->screens().currentName(), screen) << "back to the level choice first";
    else
        EXPECT_EQ(engine->screens().currentName(), "Menu");
}

INSTANTIATE_TEST_SUITE_P(Screens, TurningScreens, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace chitayka
