// One picture's puzzle: the picture, a "?" slot per letter, the letters shuffled
// on tiles; and its judgement.
#include <algorithm>
#include <string>
#include <vector>

#include "games/wordgames/dragdrop/drop_rules.hpp"
#include "games/wordgames/makeword/make_word_script.hpp"
#include "games/wordgames/puzzle_rows.hpp"
#include "games/wordgames/word_colours.hpp"
#include "platform/engine.hpp"
#include "shell/constants.hpp"
#include "shell/json_helper.hpp"
#include "shell/utf8.hpp"

namespace chitayka {

namespace {

constexpr const char* kPictureFolder = "ImagesLetter/";
constexpr const char* kEmptySlot = "?";
constexpr float kColourSeconds = 0.2f;
constexpr float kBetweenLettersSeconds = 0.2f;
constexpr float kAfterRightSeconds = 1.0f;

std::vector<NodeRef> childrenOf(const NodeRef& parent)
{
    std::vector<NodeRef> children;
    if (parent)
        for (auto& child : parent->children()) children.push_back(child->ref());
    return children;
}

}  // namespace

ListReading<makeword::ImageWord> MakeWordScript::readImageWords() const
{
    return JsonHelper::readList<makeword::ImageWord>(imageWordsFile_, imageWordsAsset, makeword::misfitOf);
}

// A record whose word the rows cannot show is left out, with a log line, rather than leave the child a puzzle with no way on.
void MakeWordScript::addDataToImageWords()
{
    for (makeword::ImageWord& record : usableRecords(readImageWords())) imageWords.push_back(std::move(record));
    Constants::Shuffle(imageWords);
    std::vector<std::string> words;
    for (const makeword::ImageWord& record : imageWords) words.push_back(record.imageWord);
    practice_.begin(engine(), words);
}

void MakeWordScript::putPracticeWordFirst()
{
    std::optional<std::string> word = practice_.next();
    if (!word) {
        imageWords.clear();
        return;
    }
    auto asked = std::find_if(imageWords.begin(), imageWords.end(),
                              [&](const makeword::ImageWord& record) { return record.imageWord == *word; });
    if (asked != imageWords.end()) std::rotate(imageWords.begin(), asked, asked + 1);
}

// The first record stays first until it is answered right: a wrong answer keeps its picture.
void MakeWordScript::makeWord()
{
    setWordsCounter = 0;
    clearPuzzle();
    if (practice_.on()) putPracticeWordFirst();
    if (imageWords.empty()) {
        if (singleton) singleton->createAndShowEndPanel();
        return;
    }
    const makeword::ImageWord& record = imageWords.front();
    playLog_.asked(engine(), record.imageWord);
    if (img) img->picture = resources().picture(kPictureFolder + record.imageName);

    std::vector<std::string> letters = utf8::letters(record.imageWord);
    // Each slot is named after the letter that belongs in it.
    if (slotsParent)
        for (const std::string& letter : letters)
            if (Node* copy = slot.instantiate(*slotsParent)) {
                copy->setName(utf8::toUpper(letter));
                drop_rules::setTextOf(*copy, kEmptySlot);
            }
    Constants::Shuffle(letters);
    if (draggablesParent)
        for (size_t i = 0; i < letters.size(); ++i)
            if (Node* cell = puzzle_rows::addNumbered(*draggablesParent, draggableChar, static_cast<int>(i)))
                drop_rules::setTextOf(*cell, utf8::toUpper(letters[i]));
}

void MakeWordScript::clearPuzzle()
{
    if (slotsParent) puzzle_rows::clear(*slotsParent);
    if (draggablesParent) puzzle_rows::clear(*draggablesParent);
}

// The expected word is spelt from the slots' names, so twin letters may stand in either slot.
void MakeWordScript::checkAnswer()
{
    std::string placed, expected;
    for (const NodeRef& slotNode : childrenOf(slotsParent)) {
        placed += drop_rules::textOf(*slotNode);
        expected += slotNode->name();
    }
    engine().log(placed + " and " + expected);
    playLog_.answer(engine(), placed == expected);
    if (placed == expected) practice_.answered(engine(), playLog_.item(), playLog_.missed());
    judgement = start(placed == expected ? answeredRight() : answeredWrong());
}

// A letter taken back meanwhile does not undo the verdict: the next picture follows.
Routine MakeWordScript::answeredRight()
{
    for (const NodeRef& slotNode : childrenOf(slotsParent)) {
        if (!slotNode) continue;
        if (Text* label = drop_rules::firstLabel(*slotNode)) tweens().color(*label, word_colours::kRight, kColourSeconds);
        co_await wait(kBetweenLettersSeconds);
    }
    if (soundManager) soundManager->playCorrect();
    co_await wait(kAfterRightSeconds);
    if (!imageWords.empty() && !practice_.on()) imageWords.erase(imageWords.begin());
    makeWord();
}

// A letter taken back keeps its colour until the next judgement: a red "?" where a wrong letter stood.
Routine MakeWordScript::answeredWrong()
{
    for (const NodeRef& slotNode : childrenOf(slotsParent)) {
        if (!slotNode) continue;
        if (Text* label = drop_rules::firstLabel(*slotNode)) {
            bool right = slotNode->name() == label->text;
            tweens().color(*label, right ? word_colours::kWhite : word_colours::kWrong, kColourSeconds);
        }
        co_await wait(kBetweenLettersSeconds);
    }
    if (soundManager) soundManager->playWrong();
}

}  // namespace chitayka
