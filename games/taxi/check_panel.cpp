// The check: the child types the words it remembers; each one of the run typed
// right is struck from the list, anything else counts as an error.
#include "games/taxi/taxi_script.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "shell/utf8.hpp"

namespace chitayka {

namespace {

constexpr float kPanelScaleSeconds = 0.5f;

std::string numbered(const char* text, int number) { return text + std::to_string(number); }

}  // namespace

void TaxiScript::showCheckChild()
{
    stopAllRoutines();
    tweens().killAll();
    if (checkPanel) tweens().scale(*checkPanel, 1, kPanelScaleSeconds);
    if (workingPanel) tweens().scale(*workingPanel, 0, kPanelScaleSeconds);
    setUpCheckChild();
    setUpBackButton(2);
    if (checkPanel) switchToPanel(*checkPanel);
}

void TaxiScript::setUpCheckChild()
{
    if (wordInputText) wordInputText->text.clear();
    wrongWords = 0;
    leftWords = 0;
    rightWords = 0;
    allCount = static_cast<int>(words.size());
    if (wordsCountText) wordsCountText->text = numbered("Слов : ", allCount);
    if (rightWordsText) rightWordsText->text = numbered("Правильных: ", 0);
    // Also written here, unlike the other two at first: a check opened again after
    // the back button would otherwise show the errors of the run before.
    if (wrongWordsText) wrongWordsText->text = numbered("Ошибок: ", 0);
    playLog_.asked(engine(), {}, level_);
    wireKeys();
    if (removeButton) {
        removeButton->removeAllListeners();
        removeButton->addListener(whileAlive([this] { removeLastLetter(); }));
    }
    if (checkButton) {
        checkButton->removeAllListeners();
        checkButton->addListener(whileAlive([this] { checkTypedWord(); }));
    }
}

void TaxiScript::removeLastLetter()
{
    if (!wordInputText || wordInputText->text.empty()) return;  // nothing to delete: not even a click
    playButtonClick();
    std::string& typed = wordInputText->text;
    typed = utf8::substring(typed, 0, utf8::length(typed) - 1);
}

void TaxiScript::checkTypedWord()
{
    playButtonClick();
    std::string typed = wordInputText ? wordInputText->text : std::string();
    if (wordInputText) wordInputText->text.clear();
    auto found = std::find(words.begin(), words.end(), typed);
    // Each word typed is a question of its own: the next one's seconds count from here.
    playLog_.answer(engine(), typed, found != words.end());
    playLog_.asked(engine(), {}, level_);
    if (found != words.end()) {
        words.erase(found);
        ++leftWords;
        ++rightWords;
        if (soundManager) soundManager->playCorrect();
    } else {
        ++wrongWords;
        if (soundManager) soundManager->playWrong();
    }
    writeCounters();
    if (words.empty() && singleton) singleton->createAndShowEndPanel();
}

void TaxiScript::writeCounters()
{
    if (wordsCountText) wordsCountText->text = numbered("Осталось слов: ", allCount - leftWords);
    if (rightWordsText) rightWordsText->text = numbered("Правильных: ", rightWords);
    if (wrongWordsText) wrongWordsText->text = numbered("Ошибок: ", wrongWords);
}

// Back on the check panel: the level select panel comes back, live, and a level
// press starts a new run.
void TaxiScript::closeCheckChild()
{
    if (levelSelectPanel) tweens().scale(*levelSelectPanel, 1, kPanelScaleSeconds);
    if (checkPanel) tweens().scale(*checkPanel, 0, kPanelScaleSeconds);
    setUpBackButton(0);
    if (levelSelectPanel) switchToPanel(*levelSelectPanel);
}

}  // namespace chitayka
