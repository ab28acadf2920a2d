// The run: a level press brings in the street, and the taxi carries every word of
// the level's table across it once, 13 s a crossing, in a colour of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "taxi_fixture.hpp"

namespace chitayka {
namespace {

using testing::kClick;

class TaxiRun : public testing::TaxiScreen {
protected:
    // One crossing as the child saw it: the word on the sign and when it appeared.
    struct Crossing {
        std::string word;
        Color colour;
        double start;
    };

    // Watches the taxi frame by frame until the check panel starts to open: a crossing
    // begins where the taxi stands at its start with a word and then drives off.
    std::vector<Crossing> watchTheRun(double longest)
    {
        std::vector<Crossing> seen;
        std::optional<Crossing> atStart;
        auto checkOpening = [this] { return game().checkPanel->localScale().x > 0; };
        for (int i = static_cast<int>(longest / kFrame); i > 0 && !checkOpening(); --i) {
            if (taxiX() == game().startPos.x)
                atStart = Crossing{game().wordText->text, game().wordText->color, engine->time()};
            frame();
            if (atStart && taxiX() < game().startPos.x) seen.push_back(*atStart);
            if (taxiX() < game().startPos.x) atStart.reset();
        }
        return seen;
    }

    static std::vector<std::string> sorted(std::vector<std::string> words)
    {
        std::sort(words.begin(), words.end());
        return words;
    }
};

TEST_F(TaxiRun, TheScreenOpensOnTheFiveLevelsWithTheTaxiOutOfSight)
{
    EXPECT_EQ(levelButtons().size(), 5u);
    for (const Button* level : levelButtons())
        EXPECT_GE(std::min(level->node().rectSize().x, level->node().rectSize().y), 96) << "big enough for a finger";
    EXPECT_TRUE(live(game().levelSelectPanel));
    EXPECT_FLOAT_EQ(game().workingPanel->localScale().x, 0);
    EXPECT_FLOAT_EQ(game().checkPanel->localScale().x, 0);
    EXPECT_FLOAT_EQ(alphaOf(game().train), 0);
    EXPECT_EQ(game().startPos, game().train->rect().anchoredPosition);
}

TEST_F(TaxiRun, LevelZeroCarriesEveryWordOfItsTableOnceIn54CrossingsOf13Seconds)
{
    size_t before = heardSoFar();
    double pressed = engine->time();
    double start = startLevel(0);
    EXPECT_EQ(heardSince(before), std::vector<std::string>{kClick});
    EXPECT_NEAR(start - pressed, 0.5, 4 * kFrame) << "the taxi waits for the street to open";
    std::vector<Crossing> run = watchTheRun(54 * kCrossing + 10);

    ASSERT_EQ(run.size(), 54u);
    EXPECT_DOUBLE_EQ(run.front().start, start);
    std::vector<std::string> words;
    for (const Crossing& c : run) words.push_back(c.word);
    EXPECT_EQ(sorted(words), sorted(Constants::wordFirst)) << "every word once, «кино» twice";
    EXPECT_NE(words, Constants::wordFirst) << "in a shuffled order";
    for (size_t i = 1; i < run.size(); ++i)
        EXPECT_NEAR(run[i].start - run[i - 1].start, kCrossing, 1.5 * kFrame) << "crossing " << i;

    // Any hue, fully saturated, at a brightness from one half to the full.
    for (const Crossing& c : run) {
        float brightest = std::max({c.colour.r, c.colour.g, c.colour.b});
        float darkest = std::min({c.colour.r, c.colour.g, c.colour.b});
        EXPECT_GE(brightest, 0.5f - 1e-4f) << c.word;
        EXPECT_NEAR(darkest, 0, 1e-4f) << c.word;
        EXPECT_FLOAT_EQ(c.colour.a, 1);
    }

    advance(1);
    EXPECT_TRUE(live(game().checkPanel)) << "the check follows the last crossing";
    EXPECT_FLOAT_EQ(game().checkPanel->localScale().x, 1);
    EXPECT_FLOAT_EQ(game().workingPanel->localScale().x, 0);
    EXPECT_FLOAT_EQ(alphaOf(game().workingPanel), 0);
}

TEST_F(TaxiRun, ACrossingDrivesFromBeyondTheRightEdgeToBeyondTheLeftOne)
{
    startLevel(0);
    float canvasWidth = game().canvas->rectSize().x;
    float taxiWidth = game().train->rectSize().x;
    float target = -canvasWidth - taxiWidth - 3 * game().startPos.x;
    EXPECT_FLOAT_EQ(taxiX(), game().startPos.x);

    advance(kCrossing / 2);
    EXPECT_NEAR(taxiX(), (game().startPos.x + target) / 2, 1) << "at a steady speed";
    advance(kCrossing / 2);
    EXPECT_FLOAT_EQ(taxiX(), target);

    // The layout puts the taxi's left edge on the right edge of the screen: wholly out of
    // sight at both ends, and in sight at once.
    Node& taxi = *game().train;
    auto leftEdge = [&] { return taxi.absoluteMatrix().apply(taxi.rectMin()).x * 100; };
    EXPECT_NEAR(leftEdge(), -canvasWidth / 2 - taxiWidth, 2);
    frame();
    EXPECT_NEAR(leftEdge(), canvasWidth / 2, 1) << "back at the start for the next word";
}

struct LevelCase {
    int level;
    const std::vector<std::string>* table;
};

class TaxiLevels : public TaxiRun, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TaxiLevels, EachLevelRunsItsOwnTableShuffledAt13SecondsACrossing)
{
    double start = startLevel(GetParam().level);
    EXPECT_EQ(sorted(game().words), sorted(*GetParam().table));
    EXPECT_EQ(game().wordText->text, game().words.front());

    std::vector<Crossing> run = watchTheRun(kCrossing + 1);
    ASSERT_EQ(run.size(), 2u);
    EXPECT_DOUBLE_EQ(run[0].start, start);
    EXPECT_EQ(run[1].word, game().words[1]);
    EXPECT_NEAR(run[1].start - start, kCrossing, 1.5 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Levels, TaxiLevels,
                         ::testing::Values(LevelCase{0, &Constants::wordFirst}, LevelCase{1, &Constants::wordSecond},
                                           LevelCase{2, &Constants::wordThird}, LevelCase{3, &Constants::wordFourth},
                                           LevelCase{4, &Constants::wordFifth}));

}  // namespace
}  // namespace chitayka
