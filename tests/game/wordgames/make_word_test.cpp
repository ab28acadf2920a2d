// The make-word game played through real drags on its packaged layout, on lists of
// the test's own, and its packaged list checked whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "games/wordgames/makeword/make_word_script.hpp"
#include "games/wordgames/word_colours.hpp"
#include "shell/json_helper.hpp"
#include "shell/letter_sounds.hpp"
#include "shell/utf8.hpp"
#include "word_games_fixture.hpp"

namespace chitayka {
namespace {

using testing::coloured;
using testing::kRight;
using testing::kTile;
using testing::kWrong;

// The tests that bring their own words store them under this path; the packaged-list tests store
// nothing there and so meet the real list.
constexpr const char* kListFile = "Data/makeWord.json";

// Each word serves as picture name and answer alike, so {"кот"} gives one record with "кот" in
// both fields. The words are pasted in unescaped, so they must hold no quotes or backslashes. No
// words at all gives an empty array, which is still valid JSON.
std::string listOf(const std::vector<std::string>& words)
{
    std::string json = R"({"array": [)";
    for (size_t i = 0; i < words.size(); ++i)
        json += (i ? ", " : "") + std::string(R"({"imageName": ")") + words[i] + R"(", "imageWord": ")" + words[i] + R"("})";
    return json + "]}";
}

// Works on the live nodes of the running script: slots are the children of one parent, home cells
// the children of another, and a tile is child 0 of its cell while it is at home. Slot names carry
// the expected letters in capitals while the slot texts show "?", so tests read the answer from
// slotNames() when they can't know which word came first.
class MakeWordTest : public testing::WordGameScreen {
protected:
    // The screen on a list of these words, each shown by its own picture.
    void launchWith(const std::vector<std::string>& words)
    {
        // The list has to be in place before the launch, since the screen sets up its first puzzle
        // from it as it starts.
        backend.put(kListFile, listOf(words));
        launch("MakeWord");
    }

    MakeWordScript& game() const { return controllerAs<MakeWordScript>(); }

    // Looked up anew on each call, because a solved word replaces the slots: a reference kept
    // across a change of picture would be stale. The index must be below slotCount(), as the
    // result is dereferenced unchecked.
    Node& slot(size_t i) const { return *game().slotsParent->child(i); }
    size_t slotCount() const { return game().slotsParent->childCount(); }
    Node& cell(size_t i) const { return *game().draggablesParent->child(i); }
    size_t cellCount() const { return game().draggablesParent->childCount(); }
    std::vector<std::string> slotTexts() const
    {
        std::vector<std::string> texts;
        for (size_t i = 0; i < slotCount(); ++i) texts.push_back(textOf(slot(i)));
        return texts;
    }
    std::vector<std::string> slotNames() const
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < slotCount(); ++i) names.push_back(slot(i).name());
        return names;
    }
    std::string picture() const { return game().img->picture.path; }
    bool checkShown() const { return shown(game().checkButton.get()); }

    // The home cells whose tiles carry `letter` and are at home, in row order.
    std::vector<size_t> cellsWith(const std::string& letter) const
    {
        std::vector<size_t> cells;
        // The child count is tested first, so a cell whose tile has been carried off is skipped
        // before its text is asked for.
        for (size_t i = 0; i < cellCount(); ++i)
            if (cell(i).childCount() == 1 && textOf(cell(i)) == letter) cells.push_back(i);
        return cells;
    }
    // Drops on each slot a tile of the letter in `letters` at the same place.
    void spell(const std::vector<std::string>& letters)
    {
        for (size_t s = 0; s < letters.size(); ++s) {
            // Searched again for each letter, because the drag before has emptied a cell. That is
            // how twins work: for О, К, О the second О finds the first tile gone and takes the
            // next one.
            std::vector<size_t> cells = cellsWith(letters[s]);
            // A failed ASSERT leaves only this helper, not the test that called it, so the test
            // runs on with the remaining slots unfilled.
            ASSERT_FALSE(cells.empty()) << "no tile " << letters[s] << " at home";
            drag(*cell(cells.front()).child(0), slot(s));
        }
    }
    void revert(size_t s) { tap(*slot(s).find("RevertButton")); }
};

TEST_F(MakeWordTest, TwinLettersMayStandInEitherOfTheirSlots)
{
    launchWith({"молоко"});
    EXPECT_EQ(picture(), "ImagesLetter/молоко");
    // The list has the word in small letters; slots and tiles show it in capitals.
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"М", "О", "Л", "О", "К", "О"}));
    EXPECT_EQ(slotTexts(), std::vector<std::string>(6, "?"));
    // A multiset, because the order of the tiles in the row is not part of the check while their
    // number is: a plain set would accept a single О for three.
    std::multiset<std::string> tiles;
    for (size_t i = 0; i < cellCount(); ++i) tiles.insert(textOf(cell(i)));
    EXPECT_EQ(tiles, (std::multiset<std::string>{"М", "О", "Л", "О", "К", "О"}));

    // The three О tiles go to the О slots last to first.
    std::vector<size_t> twins = cellsWith("О");
    ASSERT_EQ(twins.size(), 3u);
    const size_t oSlots[] = {5, 3, 1};
    for (size_t k = 0; k < 3; ++k) {
        drag(*cell(twins[k]).child(0), slot(oSlots[k]));
        EXPECT_FALSE(cell(twins[k]).get<Image>()->enabled()) << "the empty home cell disappears";
    }
    // М and Л bring the count to five of six, so the check button must still be hidden; К is kept
    // back to be the letter that makes it appear.
    for (auto [letter, s] : {std::pair<const char*, size_t>{"М", 0}, {"Л", 2}}) drag(*cell(cellsWith(letter).front()).child(0), slot(s));
    EXPECT_FALSE(checkShown());
    drag(*cell(cellsWith("К").front()).child(0), slot(4));
    EXPECT_TRUE(checkShown());
    EXPECT_EQ(game().setWordsCounter, 6);

    size_t before = heardSoFar();
    tap(game().checkButton.get());
    // Read after the tap, so that the times below count from the press itself, whatever time the
    // drags took.
    const double pressed = now();
    EXPECT_TRUE(heardSince(before).empty()) << "the check makes no click";
    EXPECT_FALSE(checkShown());
    EXPECT_EQ(backend.logs().back(), "МОЛОКО and МОЛОКО");
    // The judgement takes 0.2 s a letter: six letters make 1.2 s, and the verdict sounds at its
    // end. The three-letter words below take 0.6 s.
    advance(1.2);
    for (size_t s = 0; s < 6; ++s) EXPECT_TRUE(coloured(labelColour(slot(s)), word_colours::kRight)) << s;
    ASSERT_TRUE(whenHeard(kRight, before));
    EXPECT_NEAR(*whenHeard(kRight, before), pressed + 1.2, 1e-6);

    // The last picture answered: the end panel, and the rows are empty.
    advance(0.99);
    EXPECT_EQ(endPanel(), nullptr);
    advance(0.02);
    EXPECT_EQ(endPanelText(), "Поздравляю!\nТы закончил уровень Буквы!");
    EXPECT_EQ(slotCount(), 0u);
    EXPECT_EQ(cellCount(), 0u);
}

TEST_F(MakeWordTest, AWrongWordMarksItsWrongLettersRedAndTheSamePictureWaitsForAnotherTry)
{
    launchWith({"кот", "сыр"});
    const std::string first = picture();
    const std::vector<std::string> word = slotNames();
    ASSERT_EQ(word.size(), 3u);
    // Reversing three letters leaves the middle one in its right place. Both words have different
    // outer letters, so whichever comes first, slots 0 and 2 are wrong and slot 1 is right; in a
    // wrong word the right letter stays white.
    spell({word[2], word[1], word[0]});  // КОТ as ТОК
    size_t before = heardSoFar();
    tap(game().checkButton.get());
    const double pressed = now();
    advance(0.6);
    EXPECT_TRUE(coloured(labelColour(slot(0)), word_colours::kWrong));
    EXPECT_TRUE(coloured(labelColour(slot(1)), word_colours::kWhite));
    EXPECT_TRUE(coloured(labelColour(slot(2)), word_colours::kWrong));
    ASSERT_TRUE(whenHeard(kWrong, before));
    EXPECT_NEAR(*whenHeard(kWrong, before), pressed + 0.6, 1e-6);
    // Well past the one second after which a right word would have moved on, so an unwanted change
    // of picture would show here.
    advance(3);
    EXPECT_EQ(picture(), first) << "the same picture";
    EXPECT_FALSE(checkShown());
    // A word leaves this list only when it is made right: two remain after the failed try, one
    // after the right one.
    EXPECT_EQ(game().imageWords.size(), 2u);

    // Taking the wrong letters back: "?" again, still red, and no check button.
    before = heardSoFar();
    revert(0);
    revert(2);
    EXPECT_EQ(heardSince(before), (std::vector<std::string>{kTile, kTile}));
    EXPECT_EQ(slotTexts(), (std::vector<std::string>{"?", word[1], "?"}));
    EXPECT_TRUE(coloured(labelColour(slot(0)), word_colours::kWrong));
    EXPECT_FALSE(checkShown());
    // The counter follows the filled slots, down as well as up: three letters less the two taken
    // back leaves the middle one.
    EXPECT_EQ(game().setWordsCounter, 1);
    for (size_t i = 0; i < cellCount(); ++i)
        EXPECT_EQ(cell(i).get<Image>()->enabled(), cell(i).childCount() == 1) << "home cells show while their letter is home";

    drag(*cell(cellsWith(word[0]).front()).child(0), slot(0));
    drag(*cell(cellsWith(word[2]).front()).child(0), slot(2));
    ASSERT_TRUE(checkShown());
    before = heardSoFar();
    tap(game().checkButton.get());
    // 0.6 s for judging three letters, then just over the one second before the next picture.
    advance(0.6 + 1.01);
    EXPECT_TRUE(whenHeard(kRight, before));
    EXPECT_NE(picture(), first) << "the next picture";
    EXPECT_EQ(game().imageWords.size(), 1u);
    EXPECT_EQ(slotTexts(), std::vector<std::string>(3, "?"));
    EXPECT_TRUE(coloured(labelColour(slot(0)), word_colours::kWhite)) << "fresh slots";
}

// The revert buttons stay live while a word is judged. A letter taken back and put
// in again meanwhile fills every slot, but the judgement under way is the only one:
// one verdict, and a right word moves on by one picture.
struct SecondPressCase {
    const char* name;
    bool spelledRight;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SecondPressCase. Without it a failure would print the raw bytes of the parameter.
void PrintTo(const SecondPressCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from a GoogleTest test class, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class MakeWordSecondPress : public MakeWordTest, public ::testing::WithParamInterface<SecondPressCase> {};

TEST_P(MakeWordSecondPress, DuringTheJudgementChangesNothingOfTheVerdict)
{
    const bool right = GetParam().spelledRight;
    // Both words have six letters, so the timings hold whichever comes first, and read backwards
    // neither has a letter in its right place.
    launchWith({"молоко", "собака"});
    const std::string first = picture();
    const std::vector<std::string> word = slotNames();
    std::vector<std::string> letters = word;
    if (!right) std::reverse(letters.begin(), letters.end());  // МОЛОКО as ОКОЛОМ, СОБАКА as АКАБОС
    spell(letters);
    size_t before = heardSoFar();
    tap(game().checkButton.get());
    const double pressed = now();

    advance(0.8);  // four letters coloured, two to go
    revert(0);
    EXPECT_FALSE(checkShown());
    // All the other tiles are in slots, so the only one at home is the letter just taken back,
    // even where the word has twins of it.
    drag(*cell(cellsWith(letters[0]).front()).child(0), slot(0));
    ASSERT_TRUE(checkShown()) << "every slot holds a letter";
    // The drag takes time of its own. If the second press came after the judgement had ended, it
    // would be an ordinary new check and the test would prove nothing.
    ASSERT_LT(now(), pressed + 1.2) << "the judgement still runs";
    tap(game().checkButton.get());

    const char* verdict = right ? kRight : kWrong;
    // At least 0.8 + 1.5 = 2.3 s since the first press, past the change of picture at 2.2 s. A
    // second judgement begun by the later press would also have given its verdict by now, 1.2 s
    // after that press, and be counted below.
    advance(1.5);
    if (right) {
        EXPECT_NE(picture(), first) << "the next picture";
        const std::string next = picture();
        // Long enough for a second judgement, had one been started, to finish and move on once
        // more, which would skip this picture unsolved.
        advance(3);
        EXPECT_EQ(picture(), next) << "it stays to be solved";
        EXPECT_EQ(game().imageWords.size(), 1u);
        EXPECT_EQ(slotTexts(), std::vector<std::string>(6, "?"));
        EXPECT_EQ(endPanel(), nullptr);
    } else {
        EXPECT_EQ(picture(), first);
        EXPECT_EQ(game().imageWords.size(), 2u);
    }
    std::vector<std::string> heard = heardSince(before);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), verdict), 1) << "one verdict";
    // A right word has brought a fresh puzzle with empty slots, so there is no button left to
    // press; only the wrong word can be judged again.
    if (right) return;

    // The judgement over, the button that stayed judges again.
    ASSERT_TRUE(checkShown());
    before = heardSoFar();
    tap(game().checkButton.get());
    advance(1.3);
    EXPECT_TRUE(whenHeard(kWrong, before));
}

// The case names become the endings of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Words, MakeWordSecondPress,
                         ::testing::Values(SecondPressCase{"Right", true}, SecondPressCase{"Wrong", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MakeWordTest, APickedUpLetterIsHeardAlsoWhenItIsDroppedNowhere)
{
    launchWith({"кот"});
    struct Heard {
        const char* letter;
        const char* recording;
    };
    // One vowel and one consonant, because their recordings lie in different folders. The file
    // names use the small letter although the tile shows a capital.
    for (Heard h : {Heard{"О", "Sounds/LetterSounds/alphabet/vowels/о"}, Heard{"К", "Sounds/LetterSounds/alphabet/к"}}) {
        Node& tile = *cell(cellsWith(h.letter).front()).child(0);
        const Vec3 start = tile.absolutePosition();
        size_t before = heardSoFar();
        // The finger stays down after this, so the check that follows hears the pick-up alone. The
        // same starting mark is used again after the release, where the list must still hold just
        // that one recording.
        pickUpAndCarry(tile, nowhere());
        EXPECT_EQ(heardSince(before), std::vector<std::string>{h.recording}) << "heard as it is picked up";
        letGo();
        EXPECT_EQ(heardSince(before), std::vector<std::string>{h.recording}) << "no tile sound for a drop nowhere";
        EXPECT_TRUE(samePlace(tile.absolutePosition(), start));
        EXPECT_EQ(game().setWordsCounter, 0);
    }
}

TEST_F(MakeWordTest, TheCheckButtonShowsExactlyWhileEverySlotHoldsALetter)
{
    // Four different letters, so that the search for the letter taken back further down can find
    // just one tile.
    launchWith({"лиса"});
    const std::vector<std::string> word = slotNames();
    for (size_t s = 0; s < word.size(); ++s) {
        // Checked before each drag, that is with none, one, two and three slots filled; the full
        // row is checked after the loop.
        EXPECT_FALSE(checkShown());
        drag(*cell(cellsWith(word[s]).front()).child(0), slot(s));
    }
    EXPECT_TRUE(checkShown());
    revert(1);
    EXPECT_FALSE(checkShown());
    // The letter that went back may be carried again, from a home cell that shows again.
    std::vector<size_t> home = cellsWith(word[1]);
    ASSERT_EQ(home.size(), 1u);
    Node& tile = *cell(home.front()).child(0);
    // Being a child of the cell again is not enough: the tile's offsets must also be the ones for
    // its home cell, or it would be drawn at the wrong place or size there.
    EXPECT_EQ(tile.rect().offsetMin(), (Vec2{5, 5}));
    EXPECT_EQ(tile.rect().offsetMax(), (Vec2{-5, -5}));
    drag(tile, slot(1));
    EXPECT_TRUE(checkShown());
}

TEST_F(MakeWordTest, AnEmptyListShowsTheEndPanelAtOnce)
{
    launchWith({});
    EXPECT_EQ(endPanelText(), "Поздравляю!\nТы закончил уровень Буквы!");
    EXPECT_EQ(slotCount(), 0u);
    EXPECT_EQ(cellCount(), 0u);
    EXPECT_FALSE(checkShown());
}

TEST_F(MakeWordTest, APictureThatIsMissingLeavesThePictureEmptyButThePuzzleStands)
{
    // A word without a packaged picture. It is the only one in the list, so the order of its slots
    // is known.
    launchWith({"шмяк"});
    EXPECT_FALSE(game().img->picture);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"Ш", "М", "Я", "К"}));
}

TEST_F(MakeWordTest, EveryTouchTargetIsBigEnoughForASmallFinger)
{
    launchWith({"ананас"});
    std::vector<Button*> buttons;
    for (auto& root : engine->roots()) root->collectInSubtree<Button>(buttons, false);
    // Six letters is the longest word the packaged list may have. The lower bound, one button a
    // slot and two more, keeps the loop below from passing because too few buttons were collected.
    ASSERT_GE(buttons.size(), 2u + 6u);
    for (Button* button : buttons) {
        Vec2 size = button->node().rectSize();
        EXPECT_GE(std::min(size.x, size.y), 96.0f) << button->node().path();
    }
    // Tiles are dragged, not pressed, so they are measured apart from the buttons, and by height
    // alone.
    for (size_t i = 0; i < cellCount(); ++i) EXPECT_GE(cell(i).child(0)->rectSize().y, 96.0f) << "tile " << i;
}

// --- the packaged list ---

class MakeWordPackagedList : public testing::WordGameScreen {
protected:
    // No list is stored before the launch, so the screen runs on the packaged one.
    MakeWordPackagedList() { launch("MakeWord"); }

    MakeWordScript& game() const { return *dynamic_cast<MakeWordScript*>(engine->screens().controller()); }

    std::vector<makeword::ImageWord> records() const
    {
        std::optional<std::string> json = engine->resources().text("Data/makeWord");
        // A fatal ASSERT can't be used in a function that returns a value, so a missing list is
        // only recorded as a failure, and the empty text below keeps the optional from being read
        // without a value.
        EXPECT_TRUE(json) << "the list is packaged";
        return JsonHelper::getJsonArray<makeword::ImageWord>(json.value_or(""));
    }
    static std::set<std::string> picturesInTheTable()
    {
        // The table is a source file beside the data folder, not a packaged resource, so it is
        // read straight from disk. If it can't be opened the set stays empty and the lookup fails
        // for each picture, rather than passing unnoticed.
        std::ifstream table(CHITAYKA_DATA_DIR "/../tools/pictures.tsv");
        std::set<std::string> pictures;
        for (std::string line; std::getline(table, line);)
            if (!line.empty() && line[0] != '#') pictures.insert(line.substr(0, line.find('\t')));
        return pictures;
    }
};

TEST_F(MakeWordPackagedList, EveryPictureIsMadeEveryWordIsThreeToSixLettersAndEveryLetterIsHeard)
{
    const std::string russian = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    // A Russian letter takes two bytes in UTF-8, so the alphabet and the words are split into
    // strings of one letter each; comparing single chars would match halves of letters.
    const std::vector<std::string> alphabet = utf8::letters(russian);
    const std::set<std::string> table = picturesInTheTable();
    std::vector<makeword::ImageWord> list = records();
    EXPECT_GE(list.size(), 40u);
    int withTwins = 0;
    std::set<std::string> names;
    for (const makeword::ImageWord& record : list) {
        SCOPED_TRACE(record.imageWord);
        EXPECT_TRUE(names.insert(record.imageName).second) << "each picture once";
        const std::string picture = "ImagesLetter/" + record.imageName;
        EXPECT_TRUE(engine->resources().picture(picture)) << picture << " is packaged";
        EXPECT_TRUE(table.count(picture)) << picture << " is made from a row of tools/pictures.tsv";
        std::vector<std::string> letters = utf8::letters(record.imageWord);
        EXPECT_GE(letters.size(), 3u);
        EXPECT_LE(letters.size(), 6u);
        for (const std::string& letter : letters) {
            EXPECT_NE(std::find(alphabet.begin(), alphabet.end(), letter), alphabet.end()) << letter << " is a small Russian letter";
            // As a tile shows it, and as it is heard when picked up.
            std::string recording = letter_sounds::singleLetterName(utf8::toUpper(letter));
            EXPECT_TRUE(engine->resources().sound(recording)) << recording;
        }
        std::set<std::string> distinct(letters.begin(), letters.end());
        // A repeated letter makes the set smaller than the word: «молоко» has six letters but four
        // distinct ones.
        if (distinct.size() < letters.size()) ++withTwins;
    }
    EXPECT_GE(withTwins, 5) << "words such as «молоко» with a letter twice";
}

TEST_F(MakeWordPackagedList, TheScreenStartsOnOneOfItsPictures)
{
    ASSERT_FALSE(game().imageWords.empty());
    // Starting takes nothing off the list: the word being shown stays at its front until it is
    // solved, which is why the picture and the number of slots are compared with front().
    EXPECT_EQ(game().imageWords.size(), records().size());
    EXPECT_EQ(game().img->picture.path, "ImagesLetter/" + game().imageWords.front().imageName);
    EXPECT_EQ(game().slotsParent->childCount(), utf8::length(game().imageWords.front().imageWord));
}

}  // namespace
}  // namespace chitayka

namespace chitayka {
namespace {

// With practice on, a word made wrong first comes back three pictures later; the game
// still ends once every word was made right; off, each picture once.
class MakeWordPractice : public MakeWordTest {
protected:
    // Plays one picture to its end. It relies on the word not reading the same backwards, as the
    // reversed try would then be right and the screen would move on before the second spelling.
    void makeCurrentWord(bool wrongFirst)
    {
        std::vector<std::string> word = slotNames();
        if (wrongFirst) {
            std::vector<std::string> reversed(word.rbegin(), word.rend());
            spell(reversed);
            tap(game().checkButton.get());
            advance(3);
            // The letters of the wrong try stay in their slots, so they must go home first;
            // otherwise spell() would find no tiles. The test for "?" skips slots that are already
            // empty.
            for (size_t s = 0; s < word.size(); ++s)
                if (textOf(slot(s)) != "?") revert(s);
        }
        spell(word);
        tap(game().checkButton.get());
        // Covers the 0.6 s of judging and the one second before the next picture or the end panel,
        // so the caller may read the new state at once.
        advance(3);
    }
    // The numbers in `missed` are places in the order of play, counted from 0, not places in the
    // word list, as the order of the words is not known beforehand. Returns the pictures in the
    // order they were shown.
    std::vector<std::string> playToTheEnd(bool practice, const std::vector<size_t>& missed)
    {
        backend.put(kListFile, listOf({"кот", "сыр", "дом", "лук", "жук", "сок"}));
        engine->settings().setInt("isPracticeOn", practice ? 1 : 0);
        launch("MakeWord");
        std::vector<std::string> shown;
        // A game needs at most seven rounds here; the limit of 20 makes a game that fails to end a
        // failed test instead of an endless loop.
        for (size_t question = 0; question < 20 && endPanelText().empty(); ++question) {
            shown.push_back(picture());
            makeCurrentWord(std::find(missed.begin(), missed.end(), question) != missed.end());
        }
        return shown;
    }
};

TEST_F(MakeWordPractice, AWordMadeWrongFirstComesBackThreePicturesLater)
{
    std::vector<std::string> shown = playToTheEnd(true, {0});
    ASSERT_EQ(shown.size(), 7u) << "six words and the missed one once more";
    // Missed at place 0 and shown again at place 3, with two other pictures between. Six distinct
    // pictures among seven then prove that no other word was repeated.
    EXPECT_EQ(shown[3], shown[0]);
    std::set<std::string> distinct(shown.begin(), shown.end());
    EXPECT_EQ(distinct.size(), 6u);
    EXPECT_FALSE(endPanelText().empty());
    std::vector<PracticeBox> boxes = engine->playRecords().practiceBoxes("MakeWord");
    EXPECT_EQ(boxes.size(), 6u) << "each word's box is kept";
}

TEST_F(MakeWordPractice, OffEachPictureOnceWhateverWasMissed)
{
    std::vector<std::string> shown = playToTheEnd(false, {0, 1});
    EXPECT_EQ(shown.size(), 6u);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 6u) << ::testing::PrintToString(shown);
    EXPECT_FALSE(endPanelText().empty());
    std::vector<AnswerRecord> answers = engine->playRecords().recordsSince(0).answers;
    // Both tries at a word are recorded, in order of play. The first record is therefore the wrong
    // try at the first picture, and its item is the picture's name without the folder.
    ASSERT_EQ(answers.size(), 8u) << "two wrong, six right";
    EXPECT_FALSE(answers[0].right);
    EXPECT_EQ(answers[0].game, "MakeWord");
    EXPECT_EQ("ImagesLetter/" + answers[0].item, shown[0]);
}

}  // namespace
}  // namespace chitayka
