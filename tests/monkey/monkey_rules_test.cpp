// The monkey's rules catch what they are there for: each broken rule from a few
// frames of made-up play, and the same play without the fault passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monkey_rules.hpp"

namespace chitayka {
namespace {

using testing::MonkeyRules;
using Input = MonkeyRules::Input;

// Frames of made-up play, 1/60 s apart: what was loaded, touched and heard in each.
class Play {
public:
    Play() { rules.launched(); }

    Play& load(const std::string& screen)
    {
        // Sounds added by hear() before this call belong to the screen left, those added after it
        // to the new one.
        rules.screenLoaded(screen, plays_.size());
        return *this;
    }
    Play& touch(Input kind = Input::Pointer)
    {
        rules.input(kind);
        return *this;
    }
    Play& hear(const std::string& clip)
    {
        // Stamped with the time of the next frame, as the rules demand. This holds only if
        // frames() follows with its default step.
        plays_.push_back({clip, 1, time_ + kFrame});
        return *this;
    }
    Play& log(const std::string& line)
    {
        logs_.push_back(line);
        return *this;
    }
    // Runs `count` frames; what was said before goes into the first.
    Play& frames(int count = 1, double step = kFrame)
    {
        for (int i = 0; i < count; ++i) rules.frameRan(time_ += step, plays_, logs_);
        return *this;
    }
    std::string broken() const { return rules.whatBroke(); }

    // Open to the tests, which also read the missing screens from it.
    MonkeyRules rules{"Menu"};

private:
    static constexpr double kFrame = 1.0 / 60.0;
    std::vector<HeadlessBackend::Play> plays_;
    std::vector<std::string> logs_;
    double time_ = 0;
};

constexpr const char* kSyllable = "Sounds/LetterSounds/ConsonantVowelRus/1_а";

Play onLetters()
{
    // The second touch is needed because loading Letters forgets the first. Ten frames later a
    // syllable is well past the two frames allowed to a touch, so it counts as a run's.
    Play play;
    play.load("Menu").frames().touch().load("Letters").frames().touch().frames(10);
    return play;
}

bool breaks(const Play& play, const std::string& rule)
{
    // Only the first breach is kept, so a match also shows that no other rule broke before it.
    return play.broken().find(rule) != std::string::npos;
}

TEST(MonkeyRules, CatchWhatMustNeverHappenAndLetThePlayThatIsFine)
{
    // 150 frames make 2.5 s, the proper pace of one run.
    EXPECT_EQ(onLetters().hear(kSyllable).frames(150).hear(kSyllable).frames().broken(), "");
    EXPECT_EQ(onLetters().hear(kSyllable).frames(12).touch().frames(3).hear(kSyllable).frames().broken(), "")
        << "a touch may start a new run";
    // Here only 12 frames, 0.2 s, lie between, with no touch.
    EXPECT_TRUE(breaks(onLetters().hear(kSyllable).frames(12).hear(kSyllable).frames(), "two syllable runs at once"));

    // An effect may sound on the Menu, even before any touch there.
    EXPECT_EQ(onLetters().touch(Input::Back).load("Menu").hear("Sounds/Effects/click").frames().broken(), "");
    // The first load is where Back should lead, so only the second one is at fault.
    EXPECT_TRUE(breaks(onLetters().touch(Input::Back).load("Menu").frames().load("Letters").frames(),
                       "two screen loads for one touch: Menu was loaded, then Letters"));
    EXPECT_TRUE(breaks(onLetters().touch(Input::Back).load("Letters").frames(),
                       "a back press on Letters loaded Letters, not Menu"));

    // The touch came before the load, so it does not count for Taxi.
    EXPECT_TRUE(breaks(onLetters().touch().load("Taxi").hear(kSyllable).frames(),
                       "on Taxi before any touch there: a sound of the screen before"));
    // Touching the Menu first leaves its silence as the only rule broken.
    EXPECT_TRUE(breaks(onLetters().touch(Input::Back).load("Menu").frames().touch().frames().hear("Combine").frames(),
                       "the Menu spoke Combine"));

    EXPECT_TRUE(breaks(onLetters().frames(1, -0.5), "time went back"));
    EXPECT_TRUE(breaks(onLetters().log("layouts/Letters.json: template \"Tile\": no template").frames(),
                       "a layout failed while the game ran"));
    // Copied, not bound by reference: frames() returns a reference to a temporary that is gone
    // after this line.
    Play missing = onLetters().log("no layout for screen \"Taxi\"").frames();
    EXPECT_EQ(missing.broken(), "");
    EXPECT_EQ(missing.rules.missingScreens(), std::vector<std::string>{"Taxi"});
}

}  // namespace
}  // namespace chitayka
