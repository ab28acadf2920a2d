// The run: the working panel comes in and the taxi carries the level's words
// across the screen, one crossing per word, until the check.
#include "games/taxi/taxi_script.hpp"

#include "platform/engine.hpp"
#include "shell/constants.hpp"

namespace chitayka {

namespace {

constexpr float kPanelScaleSeconds = 0.5f;
constexpr float kTaxiShowSeconds = 1.0f;
constexpr float kCrossingSeconds = 13.0f;

}  // namespace

Routine TaxiScript::openWorkingPanel(int level)
{
    if (levelSelectPanel) tweens().scale(*levelSelectPanel, 0, kPanelScaleSeconds);
    TweenRef opening;
    if (workingPanel) {
        opening = tweens().scale(*workingPanel, 1, kPanelScaleSeconds);
        switchToPanel(*workingPanel);
    }
    co_await until(opening);
    if (trainPanelGroup) trainPanelGroup->alpha = 1;
    SetUpTrain(level);
    setUpBackButton(1);
}

void TaxiScript::SetUpTrain(int level)
{
    if (train) {
        train->rect().anchoredPosition = startPos;
        showPanelGroup(*train, kTaxiShowSeconds);
    }
    words = tableOf(level);
    Constants::Shuffle(words);
    level_ = level + 1;
    start(runWords());
}

Routine TaxiScript::runWords()
{
    for (size_t i = 0; i < words.size(); ++i) {
        if (!train) co_return;
        if (wordText) {
            wordText->text = words[i];
            wordText->color = random().colorHSV(0, 1, 1, 1, 0.5f, 1);
        }
        // Read at every crossing: the canvas is as wide as the window's shape makes it.
        float canvasWidth = canvas ? canvas->rectSize().x : 0;
        float taxiWidth = train->rectSize().x;
        float targetX = -canvasWidth - taxiWidth - 3 * startPos.x;
        TweenRef crossing =
            tweens().anchoredPosition(*train, {targetX, train->rect().anchoredPosition.y}, kCrossingSeconds).linear();
        co_await until(crossing);
        if (train) train->rect().anchoredPosition = startPos;
    }
    showCheckChild();
}

void TaxiScript::closeWorkingPanel()
{
    stopAllRoutines();
    tweens().killAll();
    // The taxi stays where it stopped, unseen, until the next level puts it back at the start.
    if (trainPanelGroup) trainPanelGroup->alpha = 0;
    if (levelSelectPanel) tweens().scale(*levelSelectPanel, 1, kPanelScaleSeconds);
    if (workingPanel) tweens().scale(*workingPanel, 0, kPanelScaleSeconds);
    setUpBackButton(0);
    if (levelSelectPanel) switchToPanel(*levelSelectPanel);
}

}  // namespace chitayka
