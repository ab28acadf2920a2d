/*
 * Keeps the pool of word and picture pairs that both levels ask from, and handles the way into and
 * out of a level. Opening a level fills the pool through setUpList. Each question then takes its
 * answer from the front, draws the wrong choices from what remains and puts the answer back, so
 * the pool is whole again between questions. Answers pass through noteAnswer to the play log and,
 * when right, to practice, which can decide the pair that comes next.
 */
#include "games/pictures/find_image_script.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/scene/field_binder.hpp"
#include "platform/services/random.hpp"
#include "shell/constants.hpp"
#include "shell/json_helper.hpp"

namespace chitayka {

void FindImageScript::bindFields(FieldBinder& binder)
{
    GameController::bindFields(binder);
    binder.component("mainText", mainText);
    binder.textResource("imagesJson", imagesJson, imagesFile_);
    binder.node("buttonsPanel", buttonsPanel);
    binder.component("level1Button", level1Button);
    binder.component("level2Button", level2Button);
    binder.node("level1Panel", level1Panel);
    binder.node("level2Panel", level2Panel);
    binder.node("levelChoosePanel", levelChoosePanel);
    binder.color("neededDefColor", neededDefColor);
    binder.component("questionImage", questionImage);
    binder.node("TextsPanel", TextsPanel);
}

// One usable pair is enough to open, whatever was wrong with the others. A list that is merely
// empty reports no problem of its own, so a reason is added: an empty result would mean the game
// may open.
std::vector<std::string> FindImageScript::reasonsNotToOpen() const
{
    ListReading<ImageWord> reading = readPairs();
    if (!reading.records.empty()) return {};
    if (reading.problems.empty()) reading.problems.push_back(imagesFile_ + ": no pairs");
    return reading.problems;
}

void FindImageScript::onStart()
{
    setUpBackButton(0);
    if (level1Button) level1Button->addListener(whileAlive([this] {
        playButtonClick();
        start(openLevel1());
    }));
    if (level2Button) level2Button->addListener(whileAlive([this] {
        playButtonClick();
        start(openLevel2());
    }));
}

// Stopping the routines does not end the tweens they began; the level's revert method does that at
// its next opening.
void FindImageScript::backAction(int level)
{
    switch (level) {
    case 1:
        stopAllRoutines();  // an answer still playing builds no further question
        closeLevel1();
        return;
    case 2:
        stopAllRoutines();
        closeLevel2();
        return;
    default:
        GameController::backAction(level);
    }
}

ListReading<ImageWord> FindImageScript::readPairs() const
{
    return JsonHelper::readList<ImageWord>(imagesFile_, imagesJson, misfitOfPair);
}

// A pair whose word the levels cannot show is left out, with a log line, rather than ask a question with no word.
void FindImageScript::setUpList()
{
    imageWords = usableRecords(readPairs());
    Constants::Shuffle(imageWords);
    beginPractice();
}

// Has to run while the pool is whole, since a pair taken out at that moment would be missing from
// the round.
void FindImageScript::beginPractice()
{
    std::vector<std::string> words;
    for (const ImageWord& pair : imageWords) words.push_back(pair.imageWord);
    practice_.begin(engine(), words);
}

void FindImageScript::putPracticePairFirst()
{
    std::optional<std::string> word = practice_.next();
    if (!word) {
        beginPractice();
        word = practice_.next();
    }
    // Without a word, or with one the pool does not hold, nothing matches and the pool keeps its
    // shuffled order.
    auto asked = std::find_if(imageWords.begin(), imageWords.end(),
                              [&](const ImageWord& pair) { return word && pair.imageWord == *word; });
    // The pairs passed over keep their order: A B C D with C asked for becomes C A B D.
    if (asked != imageWords.end()) std::rotate(imageWords.begin(), asked, asked + 1);
}

void FindImageScript::noteAnswer(bool right)
{
    playLog_.answer(engine(), right);
    if (right) practice_.answered(engine(), playLog_.item(), playLog_.missed());
}

// The pool must not be empty, which callers check first. The reference holds only until the pool
// changes, so they copy the field they need at once.
const ImageWord& FindImageScript::drawFromPool()
{
    return imageWords[static_cast<size_t>(random().range(0, static_cast<int>(imageWords.size())))];
}

bool FindImageScript::takeAnswer(ImageWord& answer)
{
    if (imageWords.empty()) return false;
    if (practice_.on()) putPracticePairFirst();
    answer = imageWords.front();
    imageWords.erase(imageWords.begin());
    return true;
}

void FindImageScript::returnAnswer(ImageWord answer)
{
    imageWords.push_back(std::move(answer));
    Constants::Shuffle(imageWords);
}

}  // namespace chitayka
