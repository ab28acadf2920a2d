/*
 * Pins down the game's fixed word lists and the helpers that stand beside them in Constants:
 * Shuffle and Combine. The list tests walk kTables and measure words in letters through
 * utf8::length. The shuffle tests lend Constants a generator that they reseed before each draw, so
 * an order can be repeated; one test shuffles without lending any. The Combine tests build short
 * clips of constant value, so each joined sample shows which clip it came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "shell/constants.hpp"
#include "shell/utf8.hpp"

namespace chitayka {
namespace {

// The expected shape of one list. It refers to the vector in Constants and does not copy it, which
// lets a test recognise a list by its address.
struct Table {
    const char* name;
    const std::vector<std::string>& words;
    size_t size;
    size_t shortest, longest;  // in letters
};

const Table kTables[] = {
    {"consonants", Constants::consonants, 21, 1, 1}, {"vowels", Constants::vowels, 10, 1, 1},
    {"wordFirst", Constants::wordFirst, 54, 3, 4},   {"wordSecond", Constants::wordSecond, 37, 4, 6},
    {"wordThird", Constants::wordThird, 25, 5, 8},   {"wordFourth", Constants::wordFourth, 25, 7, 8},
    {"wordFifth", Constants::wordFifth, 25, 7, 14},  {"wordsFinder", Constants::wordsFinder, 204, 4, 5},
};

// The words that occur more than once, with their counts. Comparing the whole map catches a lost
// duplicate, a third copy and a new duplicate alike.
std::map<std::string, int> doubled(const std::vector<std::string>& words)
{
    std::map<std::string, int> counts;
    for (const std::string& w : words) ++counts[w];
    std::erase_if(counts, [](const auto& entry) { return entry.second < 2; });
    return counts;
}

TEST(WordTables, HaveTheirSizesAndWordLengthsInLetters)
{
    for (const Table& table : kTables) {
        SCOPED_TRACE(table.name);
        EXPECT_EQ(table.words.size(), table.size);
        // Ordered by letters, not bytes: "ёлка" counts as 4 although it takes 8 bytes. Both ends
        // must match exactly, so a single word that is too long or too short fails the list.
        auto [shortest, longest] = std::minmax_element(
            table.words.begin(), table.words.end(),
            [](const std::string& a, const std::string& b) { return utf8::length(a) < utf8::length(b); });
        EXPECT_EQ(utf8::length(*shortest), table.shortest);
        EXPECT_EQ(utf8::length(*longest), table.longest);
    }
}

TEST(WordTables, LettersAreCapitalsAndWordsLowerCase)
{
    for (const Table& table : kTables)
        for (const std::string& word : table.words) {
            // The two letter lists are told apart by address; they must equal their own upper-case
            // form, the word lists their lower-case form.
            bool letters = &table.words == &Constants::consonants || &table.words == &Constants::vowels;
            EXPECT_EQ(word, letters ? utf8::toUpper(word) : utf8::toLower(word)) << table.name;
        }
}

TEST(WordTables, KeepTheirOrderAndTheirDuplicates)
{
    EXPECT_EQ(Constants::consonants.front(), "Б");
    EXPECT_EQ(Constants::consonants.back(), "Щ");
    EXPECT_EQ(Constants::vowels, (std::vector<std::string>{"А", "Е", "Ё", "И", "О", "У", "Ы", "Э", "Ю", "Я"}));
    EXPECT_EQ(Constants::wordFirst.front(), "мёд");
    EXPECT_EQ(Constants::wordFifth.back(), "сапожник");
    EXPECT_EQ(Constants::wordsFinder.front(), "воин");
    EXPECT_EQ(Constants::wordsFinder.back(), "доска");

    EXPECT_EQ(doubled(Constants::wordFirst), (std::map<std::string, int>{{"кино", 2}}));
    EXPECT_EQ(doubled(Constants::wordFifth), (std::map<std::string, int>{{"гостиница", 2}}));
    // Indexes into kTables: wordSecond, wordThird and wordFourth, which hold no word twice.
    // Reordering kTables would change which lists are checked here.
    for (const Table& table : {kTables[3], kTables[4], kTables[5]})
        EXPECT_TRUE(doubled(table.words).empty()) << table.name;
    std::map<std::string, int> nineTwice;
    for (const char* w : {"песня", "ведро", "клоун", "нитка", "груша", "кочка", "банка", "щипцы", "булка"})
        nineTwice[w] = 2;
    // Nine words stand twice, so the 204 entries hold 195 different words.
    EXPECT_EQ(doubled(Constants::wordsFinder), nineTwice);
}

TEST(WordTables, FindWordListHoldsYoAsOneLetter)
{
    const auto& words = Constants::wordsFinder;
    // 35 words of four letters and 169 of five add up to all 204 entries, so no other length can
    // slip in.
    EXPECT_EQ(std::count_if(words.begin(), words.end(), [](auto& w) { return utf8::length(w) == 4; }), 35);
    EXPECT_EQ(std::count_if(words.begin(), words.end(), [](auto& w) { return utf8::length(w) == 5; }), 169);
    ASSERT_NE(std::find(words.begin(), words.end(), "ёлка"), words.end());
    ASSERT_NE(std::find(words.begin(), words.end(), "щётка"), words.end());
    EXPECT_EQ(utf8::length("ёлка"), 4u);
    EXPECT_EQ(utf8::length("щётка"), 5u);
}

// The shuffles draw from a generator of the test's choosing, as a run draws from the engine's.
class ShuffleTest : public ::testing::Test {
protected:
    // Lent to Constants for the life of the fixture. The destructor has to take it back, or
    // Constants would be left with a generator that no longer exists.
    Random random{1};
    ShuffleTest() { Constants::useRandom(random); }
    ~ShuffleTest() override { Constants::releaseRandom(random); }

    // The list is taken by value, so the caller's stays in order, and reseeding first makes the
    // result depend on the list and seed alone, not on earlier shuffles.
    std::vector<int> shuffledWithSeed(std::vector<int> list, uint64_t seed)
    {
        random.reseed(seed);
        Constants::Shuffle(list);
        return list;
    }
};

TEST_F(ShuffleTest, EveryOrderOfASmallListTurnsUp)
{
    // A shuffle that never leaves an element in place (k drawn below n − 1) misses the unchanged orders.
    for (std::vector<int> list : {std::vector<int>{1, 2}, std::vector<int>{1, 2, 3}}) {
        std::set<std::vector<int>> seen;
        // The set keeps each order once. 200 fixed seeds are plenty to meet all 2 orders of two
        // elements or all 6 of three, and the outcome is the same on every run.
        for (uint64_t seed = 0; seed < 200; ++seed) seen.insert(shuffledWithSeed(list, seed));
        size_t orders = list.size() == 2 ? 2 : 6;
        EXPECT_EQ(seen.size(), orders) << list.size() << " elements";
    }
}

TEST_F(ShuffleTest, LeavesShortListsAloneAndKeepsEveryElement)
{
    EXPECT_EQ(shuffledWithSeed({}, 3), std::vector<int>{});
    EXPECT_EQ(shuffledWithSeed({7}, 3), std::vector<int>{7});

    std::vector<int> many(50);
    std::iota(many.begin(), many.end(), 0);
    std::vector<int> shuffled = shuffledWithSeed(many, 5);
    // Shows that something moved; sorting afterwards and comparing with the original shows that
    // nothing was lost or doubled. The seed is fixed, so this cannot fail by chance.
    EXPECT_NE(shuffled, many);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

TEST_F(ShuffleTest, TheSameSeedGivesTheSameOrder)
{
    std::vector<int> many(30);
    std::iota(many.begin(), many.end(), 0);
    EXPECT_EQ(shuffledWithSeed(many, 99), shuffledWithSeed(many, 99));
    EXPECT_NE(shuffledWithSeed(many, 99), shuffledWithSeed(many, 100));

    std::vector<std::string> words = Constants::wordsFinder;
    // shuffledWithSeed() takes integers only, so for strings the generator is reseeded by hand
    // before each of the two shuffles.
    random.reseed(8);
    Constants::Shuffle(words);
    std::vector<std::string> again = Constants::wordsFinder;
    random.reseed(8);
    Constants::Shuffle(again);
    EXPECT_EQ(words, again);
}

// Uses no fixture, so this test lends no generator. The order cannot be foretold and only the set
// of elements is checked.
TEST(ShuffleWithoutEngine, StillShuffles)
{
    std::vector<int> many(40);
    std::iota(many.begin(), many.end(), 0);
    std::vector<int> shuffled = many;
    Constants::Shuffle(shuffled);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), many.begin()));
}

// The sample count is the length times the sample rate, with any fraction dropped.
SoundClip clipOf(const char* name, float seconds, float value)
{
    return makeClip(name, std::vector<float>(static_cast<size_t>(seconds * ClipData::kSampleRate), value));
}

TEST(Combine, JoinsThePresentClipsEndToEnd)
{
    SoundClip first = clipOf("first", 0.5f, 0.25f);
    SoundClip second = clipOf("second", 0.3f, -0.5f);
    struct Case {
        const char* what;
        std::vector<SoundClip> clips;
    };
    // The second case has gaps before and between the clips; they must add neither samples nor
    // silence, so both cases expect the same 0.8 s.
    const Case cases[] = {{"both", {first, second}}, {"first entry missing", {nullptr, first, nullptr, second}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundClip joined = Constants::Combine(c.clips);
        ASSERT_TRUE(joined);
        EXPECT_EQ(joined->name, "Combine");
        EXPECT_FLOAT_EQ(joined->seconds(), 0.8f);
        ASSERT_EQ(joined->samples.size(), first->samples.size() + second->samples.size());
        EXPECT_EQ(joined->samples.front(), 0.25f);
        // The seam: the last sample of the first clip is directly followed by the first sample of
        // the second.
        EXPECT_EQ(joined->samples[first->samples.size() - 1], 0.25f);
        EXPECT_EQ(joined->samples[first->samples.size()], -0.5f);
        EXPECT_EQ(joined->samples.back(), -0.5f);
    }
}

TEST(Combine, GivesNoneWhenThereIsNothingToJoin)
{
    EXPECT_FALSE(Constants::Combine({}));
    EXPECT_FALSE(Constants::Combine({nullptr, nullptr}));
    // A clip that exists but holds no samples counts as nothing to join.
    EXPECT_FALSE(Constants::Combine({makeClip("silent", {}), nullptr}));
}

}  // namespace
}  // namespace chitayka
