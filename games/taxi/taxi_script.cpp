/*
 * Ties the taxi game to its screen: binds the layout's nodes and components, opens levels from
 * their buttons, and routes back presses and real-keyboard input. A level button starts
 * openWorkingPanel as a routine, and the button's index travels with it to tableOf, which picks
 * the words for the run. Keys typed on a real keyboard go through the on-screen buttons, so both
 * ways of typing share the same handlers and limits.
 */
#include "games/taxi/taxi_script.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/input/keys.hpp"
#include "platform/scene/field_binder.hpp"
#include "shell/constants.hpp"

namespace chitayka {

void TaxiScript::bindFields(FieldBinder& binder)
{
    GameController::bindFields(binder);
    binder.node("workingPanel", workingPanel);
    binder.node("levelSelectPanel", levelSelectPanel);
    binder.node("canvas", canvas);
    binder.component("wordText", wordText);
    binder.node("train", train);
    binder.node("checkPanel", checkPanel);
    binder.node("keyboardButtonsHolder", keyboardButtonsHolder);
    binder.component("wordsCountText", wordsCountText);
    binder.component("rightWordsText", rightWordsText);
    binder.component("wrongWordsText", wrongWordsText);
    binder.component("wordInputText", wordInputText);
    binder.component("checkButton", checkButton);
    binder.component("removeButton", removeButton);
}

void TaxiScript::onStart()
{
    setUpBackButton(0);
    if (train) {
        trainPanelGroup = train->get<PanelGroup>();
        // Must be read before any crossing moves the taxi: SetUpTrain and runWords put it back
        // here, and runWords works out the far end of a crossing from it.
        startPos = train->rect().anchoredPosition;
    }
    wireLevelButtons();
}

void TaxiScript::wireLevelButtons()
{
    if (!levelSelectPanel) return;
    std::vector<Button*> buttons;
    levelSelectPanel->collectInSubtree<Button>(buttons);
    // All five levels are open; a sixth button would have no table to play.
    for (size_t i = 0; i < std::min(buttons.size(), static_cast<size_t>(kLevelCount)); ++i) {
        // The listener outlives the loop, so it keeps its own copy of the index.
        int level = static_cast<int>(i);
        buttons[i]->addListener(whileAlive([this, level] {
            playButtonClick();
            start(openWorkingPanel(level));
        }));
    }
}

const std::vector<std::string>& TaxiScript::tableOf(int level)
{
    // Level 0 and any number outside 1 to 4 get the first table.
    switch (level) {
    case 1: return Constants::wordSecond;
    case 2: return Constants::wordThird;
    case 3: return Constants::wordFourth;
    case 4: return Constants::wordFifth;
    default: return Constants::wordFirst;
    }
}

void TaxiScript::backAction(int level)
{
    switch (level) {
    case 1:
        // Also stops the routines, so a run cut short never reaches its check.
        closeWorkingPanel();
        return;
    case 2:
        // Left open by the game's design, which traps a child who cannot recall every word.
        closeCheckChild();
        return;
    default:
        GameController::backAction(level);
    }
}

bool TaxiScript::onKey(const KeyEvent& key)
{
    if (endPanelShown()) return false;
    switch (key.key) {
    // True when at least one of the typed letters pressed a key; letters without a key are passed
    // over.
    case KeyEvent::Key::Text: return typeOnKeys(key.text);
    case KeyEvent::Key::Backspace: return removeButton && pressAsIfTapped(*removeButton);
    case KeyEvent::Key::Enter: return checkButton && pressAsIfTapped(*checkButton);
    // Not handled here: it falls out of the switch and is reported as unused.
    case KeyEvent::Key::Back: break;
    }
    return false;
}

bool TaxiScript::endPanelShown() const { return singleton && singleton->endPanelBackButton(); }

}  // namespace chitayka
