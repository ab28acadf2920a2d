// The check after the run: the child types the words it remembers on the screen's
// keys (or a real keyboard); each word of the run typed right is struck and counted,
// anything else is an error, and the last word found brings the end panel.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/letter_sounds.hpp"
#include "taxi_fixture.hpp"

namespace chitayka {
namespace {

using testing::kClick;
using testing::kRight;
using testing::kWrong;

const std::string kLetters = "Sounds/LetterSounds/alphabet/";

// Level 4, 25 words, «гостиница» twice.
class TaxiCheck : public testing::TaxiScreen {
protected:
    // Every test of this fixture starts on an open check with 25 words and no entry made. The base
    // class is built first, so its screen is there to be driven.
    TaxiCheck() { reachTheCheck(4); }

    // A word of the run that the table holds once.
    std::string onceListed() const { return game().words[0] == "гостиница" ? game().words[1] : game().words[0]; }
};

TEST_F(TaxiCheck, OpensOnTheRunsWordCountWithNothingTyped)
{
    EXPECT_EQ(counters(), (std::vector<std::string>{"Слов : 25", "Правильных: 0", "Ошибок: 0"}));
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(game().words.size(), 25u);
    EXPECT_FALSE(live(game().levelSelectPanel));
    EXPECT_FALSE(live(game().workingPanel));
}

TEST_F(TaxiCheck, ARightWordIsStruckAndEveryOtherEntryIsAnError)
{
    // A word listed once is needed: entering «гостиница» a second time would be right, not the
    // error the second step expects.
    const std::string word = onceListed();
    struct Step {
        std::string typed;
        std::vector<std::string> counters;
        std::string sound;
    };
    // The steps build on each other and cannot be reordered: one word found leaves 25 − 1 = 24,
    // and the three wrong entries raise the errors to 1, 2 and 3 without touching the other
    // counters.
    const std::vector<Step> steps{
        {word, {"Осталось слов: 24", "Правильных: 1", "Ошибок: 0"}, kRight},
        {word, {"Осталось слов: 24", "Правильных: 1", "Ошибок: 1"}, kWrong},  // found already
        {"гостиниуа", {"Осталось слов: 24", "Правильных: 1", "Ошибок: 2"}, kWrong},
        {"", {"Осталось слов: 24", "Правильных: 1", "Ошибок: 3"}, kWrong},  // nothing typed
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("«" + step.typed + "»");
        type(step.typed);
        EXPECT_EQ(typed(), step.typed);
        // Marked after typing, so the spoken letters stay out and just the sounds of the check
        // remain.
        size_t before = heardSoFar();
        check();
        EXPECT_EQ(typed(), "") << "cleared, right or wrong";
        EXPECT_EQ(counters(), step.counters);
        EXPECT_EQ(heardSince(before), (std::vector<std::string>{kClick, step.sound}));
    }
    EXPECT_EQ(game().words.size(), 24u);
    EXPECT_EQ(game().leftWords, game().rightWords);
}

TEST_F(TaxiCheck, AWordTheTableHoldsTwiceIsFoundTwiceAndNoMore)
{
    // A right entry strikes one copy of the word, not all equal ones: 25 − 2 = 23 are left, and
    // the third entry finds nothing.
    typeAndCheck("гостиница");
    typeAndCheck("гостиница");
    EXPECT_EQ(counters(), (std::vector<std::string>{"Осталось слов: 23", "Правильных: 2", "Ошибок: 0"}));
    size_t before = heardSoFar();
    typeAndCheck("гостиница");
    EXPECT_EQ(counters(), (std::vector<std::string>{"Осталось слов: 23", "Правильных: 2", "Ошибок: 1"}));
    // Looks at the last sound alone, because the letters typed since the mark are in the list too.
    EXPECT_EQ(heardSince(before).back(), kWrong);
}

TEST_F(TaxiCheck, DeleteTakesTheLastLetterWithAClickAndOnAnEmptyWordDoesNothing)
{
    size_t before = heardSoFar();
    tap(game().removeButton.get());
    EXPECT_EQ(typed(), "");
    EXPECT_TRUE(heardSince(before).empty()) << "not even a click";

    // Two letters of two bytes each in UTF-8. Deleting a single byte would leave a broken letter
    // in the field.
    type("ёж");
    before = heardSoFar();
    tap(game().removeButton.get());
    EXPECT_EQ(typed(), "ё");
    tap(game().removeButton.get());
    EXPECT_EQ(typed(), "") << "a letter of two bytes goes whole";
    EXPECT_EQ(heardSince(before), (std::vector<std::string>{kClick, kClick}));
    before = heardSoFar();
    tap(game().removeButton.get());
    EXPECT_TRUE(heardSince(before).empty());
}

// Every word of the five tables and a few letters more, and no further: the word stays
// in its field, and a key past the limit is silent.
TEST_F(TaxiCheck, TheTypedWordStopsAFewLettersPastTheLongestWordAndAKeyPastItIsSilent)
{
    // Taken from the tables rather than written as a number, so a longer word added later is
    // covered by itself.
    size_t longest = 0;
    std::string longestWord;
    for (const auto* table : {&Constants::wordFirst, &Constants::wordSecond, &Constants::wordThird,
                              &Constants::wordFourth, &Constants::wordFifth})
        for (const std::string& word : *table)
            if (utf8::length(word) > longest) longest = utf8::length(longestWord = word);
    type(longestWord);
    EXPECT_EQ(typed(), longestWord) << "the longest word is typed whole";
    // Typed in capitals and expected in lower case, as with every key of the screen.
    type("ЖЖЖ");
    EXPECT_EQ(typed(), longestWord + "жжж") << "and letters too many after it";
    // Empties the field, so that the presses below count from zero.
    check();

    size_t before = heardSoFar();
    // Must be more presses than the limit allows, otherwise the count would be that of the taps
    // and not the limit.
    for (int i = 0; i < 60; ++i) tap(*key("Ж"));
    const size_t limit = utf8::length(typed());
    // The limit is measured and held to a range: with a longest word of 12 letters it could lie
    // anywhere from 15 to 18.
    EXPECT_GE(limit, longest + 3);
    EXPECT_LE(limit, longest + 6);
    EXPECT_EQ(heardSince(before).size(), limit) << "each letter typed is heard, a key past the limit is not";

    before = heardSoFar();
    // Past the limit a real keyboard's several letters at once and a screen key are both refused,
    // without a sound.
    pressKey({KeyEvent::Key::Text, "жж"});
    tap(*key("А"));
    EXPECT_EQ(utf8::length(typed()), limit);
    EXPECT_TRUE(heardSince(before).empty());

    tap(game().removeButton.get());
    tap(*key("А"));
    EXPECT_EQ(utf8::length(typed()), limit) << "a letter deleted makes room for one";
    // The last letter is the new а, so it went to the end in place of the deleted ж.
    EXPECT_EQ(utf8::letterAt(typed(), limit - 1), "а");
}

TEST_F(TaxiCheck, TheLastWordFoundBringsTheEndPanel)
{
    // A copy, since the game's own list shrinks with each word found.
    std::vector<std::string> run = game().words;
    // Stops one short: 24 of the 25 words are entered, and the last is kept for the moment the
    // panel should come.
    for (size_t i = 0; i + 1 < run.size(); ++i) typeAndCheck(run[i]);
    // Waits longer than the panel needs to appear, so a panel brought too early would be seen
    // here.
    advance(1);
    EXPECT_EQ(endPanel(), nullptr);
    EXPECT_EQ(counters(), (std::vector<std::string>{"Осталось слов: 1", "Правильных: 24", "Ошибок: 0"}));

    size_t before = heardSoFar();
    typeAndCheck(run.back());
    EXPECT_EQ(heardSince(before).back(), kRight);
    EXPECT_EQ(counters(), (std::vector<std::string>{"Осталось слов: 0", "Правильных: 25", "Ошибок: 0"}));
    advance(0.6);
    ASSERT_NE(endPanel(), nullptr);
    EXPECT_EQ(endPanel()->find("pppp/Text")->get<Text>()->text, "Поздравляю!\nТы закончил уровень Такси!");
    EXPECT_FLOAT_EQ(endPanel()->localScale().x, 1);
}

TEST_F(TaxiCheck, TheKeyboardHoldsEveryRussianLetterOnKeysAFingerHits)
{
    std::set<std::string> labels;
    // The height allowed follows the canvas as it is, while the width is held to a fixed 640 on
    // either side of the centre.
    Vec2 frame = engine->canvasNode()->rectSize();
    for (const auto& row : game().keyboardButtonsHolder->children())
        for (const auto& key : row->children()) {
            labels.insert(key->findInSubtree<Text>()->text);
            Vec2 size = key->rectSize();
            EXPECT_GE(std::min(size.x, size.y), 80) << key->name();
            Vec2 centre = key->absoluteMatrix().apply({}) * 100;
            // Measures to the key's outer edge, left or right: a key 100 wide centred at 600
            // reaches 650 and fails.
            EXPECT_LE(std::abs(centre.x) + size.x / 2, 640) << key->name() << " stands in the reference frame";
            EXPECT_LE(std::abs(centre.y) + size.y / 2, frame.y / 2) << key->name();
        }
    // Equal labels would merge in the set. With 33 different labels and all 33 letters found
    // below, the keys hold the alphabet and nothing else.
    EXPECT_EQ(labels.size(), 33u);
    for (const Button* button : {game().removeButton.get(), game().checkButton.get()})
        EXPECT_GE(std::min(button->node().rectSize().x, button->node().rectSize().y), 96) << button->node().name();
    for (const std::string& letter : utf8::letters("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"))
        EXPECT_TRUE(labels.count(letter)) << letter;
}

// Holds the label on the key, the letter it adds and the recording it plays; the three can differ,
// as with Ё, which is spoken from "ее".
struct KeyCase {
    const char* key;
    const char* typed;
    std::string spoken;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.key; }

class TaxiKeys : public TaxiCheck, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TaxiKeys, AKeyTypesItsLetterInLowerCaseAndSpeaksItWithoutAClick)
{
    // Something is typed beforehand, to show that the key adds to the end and does not replace the
    // word.
    type("ко");
    size_t before = heardSoFar();
    tap(*key(GetParam().key));
    EXPECT_EQ(typed(), std::string("ко") + GetParam().typed);
    // The whole list is one recording, which rules out a click beside it.
    EXPECT_EQ(heardSince(before), std::vector<std::string>{GetParam().spoken});
}

// The letter is spoken as the key shows it: an upper-case vowel from the vowels' folder.
INSTANTIATE_TEST_SUITE_P(Keys, TaxiKeys,
                         ::testing::Values(KeyCase{"Б", "б", kLetters + "б"}, KeyCase{"А", "а", kLetters + "vowels/а"},
                                           KeyCase{"Ё", "ё", kLetters + "vowels/ее"}, KeyCase{"Й", "й", kLetters + "ии"},
                                           KeyCase{"Ь", "ь", kLetters + "ь"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(TaxiCheck, ARealKeyboardTypesDeletesAndChecksAsTheScreensKeysDo)
{
    const std::string word = onceListed();
    size_t before = heardSoFar();
    // A capital must end up in lower case, or the field would not equal the word from the table.
    pressKey({KeyEvent::Key::Text, utf8::toUpper(utf8::letterAt(word, 0))});  // with Shift, or Caps Lock
    pressKey({KeyEvent::Key::Text, "q"});  // a letter of no key
    pressKey({KeyEvent::Key::Text, utf8::substring(word, 1)});  // typed fast: several letters at once
    EXPECT_EQ(typed(), word);
    // The letters sent in one event are spoken one by one, and the q adds neither a letter nor a
    // sound.
    EXPECT_EQ(heardSince(before).size(), utf8::length(word)) << "each letter spoken once";
    EXPECT_EQ(heardSince(before).front(), letter_sounds::singleLetterName(utf8::toUpper(utf8::letterAt(word, 0))));

    pressKey({KeyEvent::Key::Text, "ж"});
    pressKey({KeyEvent::Key::Backspace, {}});
    EXPECT_EQ(typed(), word);
    // Marked again after Backspace, so that Enter is judged by its own sounds: the click of the
    // check button, then the verdict.
    before = heardSoFar();
    pressKey({KeyEvent::Key::Enter, {}});
    EXPECT_EQ(heardSince(before), (std::vector<std::string>{kClick, kRight}));
    EXPECT_EQ(counters(), (std::vector<std::string>{"Осталось слов: 24", "Правильных: 1", "Ошибок: 0"}));
}

TEST_F(TaxiCheck, ARealKeyboardDoesNothingOverTheEndPanel)
{
    std::vector<std::string> run = game().words;
    for (const std::string& word : run) typeAndCheck(word);
    advance(1);
    ASSERT_NE(endPanel(), nullptr);
    size_t before = heardSoFar();
    pressKey({KeyEvent::Key::Text, "к"});
    pressKey({KeyEvent::Key::Backspace, {}});
    // On an open check, Enter with nothing typed would click and count an error. Silence and
    // unchanged counters show that the keys no longer reach it.
    pressKey({KeyEvent::Key::Enter, {}});
    EXPECT_TRUE(heardSince(before).empty());
    EXPECT_EQ(counters(), (std::vector<std::string>{"Осталось слов: 0", "Правильных: 25", "Ошибок: 0"}));
}

}  // namespace
}  // namespace chitayka
