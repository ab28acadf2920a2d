// The packaged lists, held to the rules the games rely on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "games/pictures/excess_word_script.hpp"
#include "games/pictures/image_word.hpp"
#include "games/wordgames/makeword/image_word.hpp"
#include "pictures_fixture.hpp"
#include "shell/json_helper.hpp"
#include "shell/utf8.hpp"

namespace chitayka {
namespace {

std::string packagedText(const std::string& path)
{
    HeadlessBackend files(CHITAYKA_DATA_DIR);
    std::optional<std::string> text = Resources(files).text(path);
    EXPECT_TRUE(text) << path << " is not packaged";
    return text.value_or("");
}

// What is wrong with one odd-word set, for groups of `groupSize` words; empty when nothing.
std::vector<std::string> faultsOf(const WordsSet& set, size_t groupSize)
{
    std::vector<std::string> faults;
    const std::vector<std::string>* groups[] = {&set.word1, &set.word2, &set.word3, &set.word4};
    std::set<std::string> inOtherGroups;
    for (int g = 0; g < 4; ++g) {
        const std::vector<std::string>& group = *groups[g];
        std::string name = "word" + std::to_string(g + 1);
        if (group.size() != groupSize)
            faults.push_back(name + " has " + std::to_string(group.size()) + " words, not " + std::to_string(groupSize));
        std::set<std::string> inThisGroup;
        for (const std::string& word : group) {
            if (word.empty()) faults.push_back(name + " has an empty word");
            if (word.find(':') != std::string::npos) faults.push_back(name + ": \"" + word + "\" holds a \":\"");
            if (utf8::toLower(word) != word) faults.push_back(name + ": \"" + word + "\" is not in lower case");
            if (!inThisGroup.insert(word).second) faults.push_back(name + ": \"" + word + "\" stands twice");
            if (inOtherGroups.count(word)) faults.push_back(name + ": \"" + word + "\" is in another group too");
        }
        inOtherGroups.insert(inThisGroup.begin(), inThisGroup.end());
    }
    return faults;
}

std::string nameOf(const WordsSet& set, size_t index)
{
    std::string name = "set " + std::to_string(index + 1) + " (";
    for (const auto* group : {&set.word1, &set.word2, &set.word3, &set.word4})
        name += (group->empty() ? std::string("-") : group->front()) + (group == &set.word4 ? ")" : ", ");
    return name;
}

// As many words in every group as the real screen has word buttons.
size_t wordButtonsOnTheScreen()
{
    HeadlessBackend backend(CHITAYKA_DATA_DIR);
    MemorySettingsStore store;
    Engine engine(backend, store, 1);
    EXPECT_TRUE(setUpGame(engine, "ExcessWord"));
    auto* script = dynamic_cast<ExcessWordScript*>(engine.screens().controller());
    return script && script->textPanel ? script->textPanel->childCount() : 0;
}

TEST(PackagedLists, TheOddWordSetsFollowTheirRules)
{
    size_t groupSize = wordButtonsOnTheScreen();
    ASSERT_GE(groupSize, 3u);
    std::vector<WordsSet> sets = JsonHelper::getJsonArray<WordsSet>(packagedText("Data/ExcessWord"));
    EXPECT_GE(sets.size(), 40u);
    for (size_t i = 0; i < sets.size(); ++i)
        for (const std::string& fault : faultsOf(sets[i], groupSize)) ADD_FAILURE() << nameOf(sets[i], i) << ": " << fault;
}

TEST(PackagedLists, ASetThatBreaksARuleIsNamedWithItsFault)
{
    WordsSet good{{"кот", "пёс", "ёж"}, {"стол", "стул", "шкаф"}, {"сок", "чай", "квас"}, {"лук", "мак", "дуб"}};
    ASSERT_TRUE(faultsOf(good, 3).empty());
    struct Broken {
        WordsSet set;
        const char* fault;
    };
    WordsSet shortGroup = good, tagged = good, capital = good, shared = good, twice = good, blank = good;
    shortGroup.word2.pop_back();
    tagged.word3[1] = "чай:wrong";
    capital.word1[0] = "Кот";
    shared.word4[2] = "стол";
    twice.word1[2] = "кот";
    blank.word3[0] = "";
    for (const Broken& b : {Broken{shortGroup, "word2 has 2 words, not 3"}, Broken{tagged, "word3: \"чай:wrong\" holds a \":\""},
                            Broken{capital, "word1: \"Кот\" is not in lower case"},
                            Broken{shared, "word4: \"стол\" is in another group too"},
                            Broken{twice, "word1: \"кот\" stands twice"}, Broken{blank, "word3 has an empty word"}}) {
        std::vector<std::string> faults = faultsOf(b.set, 3);
        EXPECT_EQ(faults, std::vector<std::string>{b.fault});
    }
    EXPECT_EQ(nameOf(shortGroup, 6), "set 7 (кот, стол, сок, лук)");
}

TEST(PackagedLists, EveryPairOfTheFindImageListHasItsPictureAndALowerCaseWord)
{
    std::vector<ImageWord> pairs = JsonHelper::getJsonArray<ImageWord>(packagedText("Data/FindImage"));
    EXPECT_GE(pairs.size(), 60u);
    HeadlessBackend files(CHITAYKA_DATA_DIR);
    Resources resources(files);
    std::set<std::string> pictures, words;
    for (const ImageWord& pair : pairs) {
        SCOPED_TRACE(pair.imageName + " / " + pair.imageWord);
        EXPECT_TRUE(resources.picture("ImagesLetter/" + pair.imageName)) << "no picture";
        EXPECT_FALSE(pair.imageWord.empty());
        EXPECT_EQ(utf8::toLower(pair.imageWord), pair.imageWord);
        // A picture or word twice would let a wrong choice look right.
        EXPECT_TRUE(pictures.insert(pair.imageName).second) << "picture twice";
        EXPECT_TRUE(words.insert(pair.imageWord).second) << "word twice";
    }
}

// A pair of the find-image list with the member that the game ignores: the category of what its picture
// shows, as a child would name it ("собака" for a dog and for a puppy, "дерево" for a fir tree).
struct CategorisedPair {
    std::string imageName;
    std::string imageWord;
    std::string category;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CategorisedPair, imageName, imageWord, category)

// Both levels draw every wrong choice from the whole list, so any two pairs may meet in one question, and two
// of one category (a dog beside a puppy, a car beside a taxi) would let a child defend a choice that the game
// marks wrong. What is wrong with the categories of `pairs`; empty when nothing.
std::vector<std::string> categoryFaultsOf(const std::vector<CategorisedPair>& pairs)
{
    std::vector<std::string> faults;
    std::map<std::string, std::string> firstWordOf;  // category -> the word of its first pair
    for (const CategorisedPair& pair : pairs) {
        if (pair.category.empty()) {
            faults.push_back(pair.imageWord + " has no category");
            continue;
        }
        auto [first, isNew] = firstWordOf.emplace(pair.category, pair.imageWord);
        if (!isNew) faults.push_back(first->second + " and " + pair.imageWord + " are both «" + pair.category + "»");
    }
    // «дерево» beside «ёлка» of the category «дерево», whatever other category «дерево» itself was given
    // (a pair of its own word's category is told above).
    for (const CategorisedPair& pair : pairs) {
        if (pair.category == pair.imageWord) continue;
        auto named = firstWordOf.find(pair.imageWord);
        if (named != firstWordOf.end() && named->second != pair.imageWord)
            faults.push_back(pair.imageWord + " names the category of " + named->second);
    }
    return faults;
}

TEST(PackagedLists, NoTwoPairsOfTheFindImageListAreOfOneCategory)
{
    std::vector<CategorisedPair> pairs = JsonHelper::getJsonArray<CategorisedPair>(packagedText("Data/FindImage"));
    ASSERT_GE(pairs.size(), 60u);
    for (const CategorisedPair& pair : pairs)
        EXPECT_EQ(utf8::toLower(pair.category), pair.category) << pair.imageWord;
    for (const std::string& fault : categoryFaultsOf(pairs)) ADD_FAILURE() << fault;
}

TEST(PackagedLists, TwoPairsOfOneCategoryAreNamedWithBothWords)
{
    const std::vector<CategorisedPair> good{{"собака", "собака", "собака"}, {"кот", "кот", "кошка"}, {"ёлка", "ёлка", "дерево"}};
    ASSERT_TRUE(categoryFaultsOf(good).empty());
    struct Broken {
        CategorisedPair added;
        std::vector<std::string> faults;
    };
    for (const Broken& b : {Broken{{"щенок", "щенок", "собака"}, {"собака and щенок are both «собака»"}},
                            Broken{{"кошка", "кошка", "кошка"}, {"кот and кошка are both «кошка»"}},
                            Broken{{"дерево", "дерево", "растение"}, {"дерево names the category of ёлка"}},
                            Broken{{"такси", "такси", ""}, {"такси has no category"}}}) {
        std::vector<CategorisedPair> pairs = good;
        pairs.push_back(b.added);
        EXPECT_EQ(categoryFaultsOf(pairs), b.faults) << b.added.imageWord;
    }
}

// Each game leaves out, with a log line, a record its screen cannot show: none of the packaged ones.
TEST(PackagedLists, EveryRecordFitsTheScreenOfItsGame)
{
    size_t wordButtons = wordButtonsOnTheScreen();
    auto sets = JsonHelper::readList<WordsSet>("ExcessWord", packagedText("Data/ExcessWord"),
                                               [wordButtons](const WordsSet& set) { return misfitOfSet(set, wordButtons); });
    auto pairs = JsonHelper::readList<ImageWord>("FindImage", packagedText("Data/FindImage"), misfitOfPair);
    auto words = JsonHelper::readList<makeword::ImageWord>("makeWord", packagedText("Data/makeWord"), makeword::misfitOf);
    EXPECT_EQ(sets.problems, std::vector<std::string>{});
    EXPECT_EQ(pairs.problems, std::vector<std::string>{});
    EXPECT_EQ(words.problems, std::vector<std::string>{});
    EXPECT_FALSE(sets.records.empty() || pairs.records.empty() || words.records.empty());
}

}  // namespace
}  // namespace chitayka
