// The packaged lists damaged on a child's tablet: from the menu, a wagon or the sun
// leads to a game whose list is broken. What fits is played, what does not is left
// out with a log line naming the file, the record and the field, and a list with
// nothing to play leaves the child on the menu, never congratulated.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "games/pictures/excess_word_script.hpp"
#include "games/pictures/find_image_script.hpp"
#include "games/wordgames/makeword/make_word_script.hpp"
#include "shell/singleton.hpp"
#include "support/screen_fixture.hpp"

namespace chitayka {
namespace {

struct Damage {
    const char* name;
    const char* game;  // what the child taps on the menu: a wagon or the sun
    const char* file;
    std::string text;
    std::vector<std::string> logged;  // every line the game logs, in order
    std::string seen;                 // what the child sees then; see DamagedList::whatTheChildSees
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

constexpr const char* kMakeWord = "@makeWord";
constexpr const char* kOddWord = "@excessWord";
constexpr const char* kFindImage = "@sunButton/Sun";

const std::string kCat = R"({"imageName": "кот", "imageWord": "кот"})";
const std::string kSet = R"({"word1": ["кот", "пёс", "ёж", "конь"], "word2": ["стол", "стул", "шкаф", "диван"],
                             "word3": ["сок", "чай", "квас", "морс"], "word4": ["лук", "мак", "дуб", "клён"]})";
const std::string kLongWord = "достопримечательность";  // 21 letters
std::string list(const std::vector<std::string>& records)
{
    std::string text = R"({"array": [)";
    for (size_t i = 0; i < records.size(); ++i) text += (i ? ", " : "") + records[i];
    return text + "]}";
}
// The set with one group's member replaced by `json`, or gone when `json` is empty.
std::string setWith(const std::string& group, const std::string& json)
{
    std::string set = kSet;
    size_t begin = set.find("\"" + group + "\"");
    size_t end = set.find(']', begin) + 1;
    set.replace(begin, end - begin, json.empty() ? "\"other\": []" : "\"" + group + "\": " + json);
    return set;
}

std::string leftOut(const std::string& file, int record, const std::string& field, const std::string& what)
{
    return file + ": record " + std::to_string(record) + ", \"" + field + "\": " + what + "; left out";
}
std::string nothingToShow(const std::string& screen) { return "nothing to show on screen \"" + screen + "\""; }

const char* const kWords = "Data/makeWord.json";
const char* const kSets = "Data/ExcessWord.json";
const char* const kPairs = "Data/FindImage.json";

const Damage kDamages[] = {
    // --- the make-word game ---
    {"MakeWordUnparsable", kMakeWord, kWords, R"({"array": [)" + kCat,
     {std::string(kWords) + ": no list: the text is no JSON (byte 58)", nothingToShow("MakeWord")}, "the menu"},
    {"MakeWordWrongType", kMakeWord, kWords, list({R"({"imageName": "дом", "imageWord": 5})", kCat}),
     {leftOut(kWords, 1, "imageWord", "type must be string, but is number")}, "the puzzle КОТ"},
    {"MakeWordEmptyWord", kMakeWord, kWords, list({kCat, R"({"imageName": "дом", "imageWord": ""})"}),
     {leftOut(kWords, 2, "imageWord", "empty")}, "the puzzle КОТ"},
    {"MakeWordOverLongWord", kMakeWord, kWords,
     list({R"({"imageName": "дом", "imageWord": ")" + std::string(200000, 'a') + "\"}", kCat}),
     {leftOut(kWords, 1, "imageWord", "200000 letters, more than the 7 that fit")}, "the puzzle КОТ"},
    {"MakeWordNothingUsable", kMakeWord, kWords,
     list({R"({"imageName": "дом", "imageWord": ["д", "о", "м"]})", R"({"imageName": "сыр"})", R"("кот")"}),
     {leftOut(kWords, 1, "imageWord", "type must be string, but is array"), leftOut(kWords, 2, "imageWord", "empty"),
      std::string(kWords) + ": record 3: not an object but string; left out", nothingToShow("MakeWord")},
     "the menu"},
    {"MakeWordEmptyList", kMakeWord, kWords, list({}), {}, "congratulations"},

    // --- the odd-word-out game ---
    {"OddWordUnparsable", kOddWord, kSets, "{\"array\": [" + kSet + ",",
     {std::string(kSets) + ": no list: the text is no JSON (byte 262)", nothingToShow("ExcessWord")}, "the menu"},
    {"OddWordWrongType", kOddWord, kSets, list({setWith("word2", R"("стол")"), kSet}),
     {leftOut(kSets, 1, "word2", "type must be array, but is string")}, "four words of the set, one odd"},
    {"OddWordEmptyWord", kOddWord, kSets, list({kSet, setWith("word3", R"(["сок", "", "квас", "морс"])")}),
     {leftOut(kSets, 2, "word3", "word 2 is empty")}, "four words of the set, one odd"},
    {"OddWordOverLongWord", kOddWord, kSets, list({setWith("word1", R"([")" + kLongWord + R"(", "пёс", "ёж", "конь"])"), kSet}),
     {leftOut(kSets, 1, "word1", "word 1 is 21 letters, more than the 12 that fit")}, "four words of the set, one odd"},
    {"OddWordSetMissingAGroup", kOddWord, kSets, list({kSet, setWith("word4", "")}),
     {leftOut(kSets, 2, "word4", "0 words, not one for each of the 4 buttons")}, "four words of the set, one odd"},
    {"OddWordNothingUsable", kOddWord, kSets,
     list({setWith("word4", ""), setWith("word1", R"(["кот", "пёс", "ёж"])"), setWith("word2", R"(["стол", "стул:wrong", "шкаф", "диван"])")}),
     {leftOut(kSets, 1, "word4", "0 words, not one for each of the 4 buttons"),
      leftOut(kSets, 2, "word1", "3 words, not one for each of the 4 buttons"),
      leftOut(kSets, 3, "word2", "word 2 holds a \":\""), nothingToShow("ExcessWord")},
     "the menu"},
    {"OddWordEmptyList", kOddWord, kSets, list({}), {}, "congratulations"},

    // --- the find-image game, whose level 1 the child opens ---
    {"FindImageUnparsable", kFindImage, kPairs, "[" + kCat + "]]",
     {std::string(kPairs) + ": no list: the text is no JSON (byte 49)", nothingToShow("FindImage")}, "the menu"},
    {"FindImageWrongType", kFindImage, kPairs, list({R"({"imageName": ["дом"], "imageWord": "дом"})", kCat}),
     {leftOut(kPairs, 1, "imageName", "type must be string, but is array")}, "the question кот"},
    {"FindImageEmptyWord", kFindImage, kPairs, list({kCat, R"({"imageName": "дом", "imageWord": "  "})"}),
     {leftOut(kPairs, 2, "imageWord", "blank")}, "the question кот"},
    {"FindImageOverLongWord", kFindImage, kPairs, list({kCat, R"({"imageName": "дом", "imageWord": ")" + kLongWord + "\"}"}),
     {leftOut(kPairs, 2, "imageWord", "21 letters, more than the 10 that fit")}, "the question кот"},
    {"FindImageNothingUsable", kFindImage, kPairs, list({R"({"imageName": "дом"})", "5"}),
     {leftOut(kPairs, 1, "imageWord", "empty"), std::string(kPairs) + ": record 2: not an object but number; left out",
      nothingToShow("FindImage")},
     "the menu"},
    // The game has no end panel: with no pair to ask, it has nothing at all.
    {"FindImageEmptyList", kFindImage, kPairs, list({}), {std::string(kPairs) + ": no pairs", nothingToShow("FindImage")},
     "the menu"},
};

// The app from its menu, on the packaged data with one list replaced, played by the
// headless runner as a child plays it.
class DamagedList : public testing::ScreenFixture, public ::testing::WithParamInterface<Damage> {
protected:
    DamagedList() : ScreenFixture({.screen = "Menu", .seed = 1, .firstFrame = false})
    {
        backend.put(GetParam().file, GetParam().text);
        launch();
    }

    // The lines logged, as the runner printed them ("1.533 log LINE"), without the time.
    std::vector<std::string> logged() const
    {
        std::vector<std::string> lines;
        std::istringstream printed(events.str());
        for (std::string line; std::getline(printed, line);)
            if (size_t at = line.find(" log "); at != std::string::npos) lines.push_back(line.substr(at + 5));
        return lines;
    }

    std::string whatTheChildSees() const
    {
        for (const DrawItem& item : backend.lastFrame().items)
            if (item.kind == DrawItem::Kind::Text && item.text.find("Поздравляю") != std::string::npos) return "congratulations";
        if (Singleton::instance && Singleton::instance->newEndPanel) return "an end panel";
        Behaviour* controller = engine->screens().controller();
        if (engine->screens().currentName() == "Menu") return "the menu";
        if (auto* makeWord = dynamic_cast<MakeWordScript*>(controller)) {
            std::string slots;
            for (auto& slot : makeWord->slotsParent->children()) slots += slot->name();
            return "the puzzle " + slots;
        }
        if (auto* oddWord = dynamic_cast<ExcessWordScript*>(controller)) {
            int ofTheSet = 0, odd = 0;
            for (auto& button : oddWord->textPanel->children()) {
                std::string word = button->findInSubtree<Text>()->text;
                ofTheSet += !word.empty() && kSet.find("\"" + word + "\"") != std::string::npos;
                odd += button->name() == "wrong";
            }
            return ofTheSet == 4 && odd == 1 ? "four words of the set, one odd"
                                             : std::to_string(ofTheSet) + " words of the set, " + std::to_string(odd) + " odd";
        }
        if (auto* findImage = dynamic_cast<FindImageScript*>(controller)) return "the question " + findImage->mainText->text;
        return "the screen " + engine->screens().currentName();
    }
};

TEST_P(DamagedList, LeavesOutWhatDoesNotFitAndNeverCongratulatesForNothing)
{
    const Damage& d = GetParam();
    play("wait 8\n");  // the train has arrived
    events.str("");
    play(std::string("tap ") + d.game + "\nwait 2\n");
    if (d.game == std::string(kFindImage) && engine->screens().currentName() == "FindImage") play("tap @level1Button\nwait 2\n");
    EXPECT_EQ(logged(), d.logged);
    EXPECT_EQ(whatTheChildSees(), d.seen);
}

INSTANTIATE_TEST_SUITE_P(Lists, DamagedList, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A list with nothing to play does not take the menu away: the other games still open.
class DamagedListMenu : public testing::ScreenFixture {
protected:
    DamagedListMenu() : ScreenFixture({.screen = "Menu", .seed = 1, .firstFrame = false})
    {
        backend.put(kWords, "not json");
        launch();
    }
};

TEST_F(DamagedListMenu, StillLeadsToTheOtherGames)
{
    play("wait 8\ntap @makeWord\nwait 1\ntap @excessWord\nwait 2\n");
    EXPECT_EQ(engine->screens().currentName(), "ExcessWord") << events.str();
}

}  // namespace
}  // namespace chitayka
