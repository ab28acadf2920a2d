#pragma once

#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/node.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/json_helper.hpp"
#include "shell/singleton.hpp"
#include "shell/sound_manager.hpp"

namespace chitayka {

// What every screen's controller shares, the menu's too: the run's two managers
// and the button click.
class ScreenController : public Behaviour {
public:
    // The run's app manager and sound manager, taken when the screen starts, before
    // the controller's own onStart runs.
    Ref<Singleton> singleton;
    Ref<SoundManager> soundManager;

    // The click that almost every press starts with; nothing without a sound manager.
    void playButtonClick();

    // Takes the two managers; final, so that no screen can leave them untaken.
    void onBeforeStart() final;
};

// What every game screen's controller shares: switching between its panels, and
// the back button whose meaning follows the panel shown.
//
// A game's screen is a stack of panels, each a node with a panel group; one at a
// time is shown and takes touches. The back button goes one level down: level 0
// leaves for the menu, levels 1 and 2 close a working panel. The back key presses
// the back button, or the end panel's own back button while that is shown.
class GameController : public ScreenController {
public:
    // The screen's one back button, from the layout. The syllables and find-word
    // screens call it `backButton`, in their layouts and their code alike.
    Ref<Button> BackButton;

    // Binds `BackButton` by either name; every screen's own bindFields calls this.
    void bindFields(FieldBinder& binder) override;
    Button* backKeyButton() const override;

protected:
    // Every active panel group fades to `fade` over `time` and stops taking touches.
    void FadePanelGroups(float fade, float time);
    // The panel group of `trr` fades in over `time` and takes touches at once,
    // whatever the groups above it do.
    void showPanelGroup(Node& trr, float time);
    // A switch of panels as every game makes it: all fade out, `panel` fades in, over 1 s.
    // The later tween on the shown panel's alpha wins, so it ends at 1.
    void switchToPanel(Node& panel);

    // The level choice moves alike on every screen that has one: its two buttons
    // slide apart off the screen (and back home), and after a short pause the
    // working panel hops up from below while it grows (and drops away while it shrinks).
    // Apart, the buttons take no press until they are sent home: the first press
    // opens its level, and a second one, however quick, opens none beside it.
    static constexpr float kBeforePanelSeconds = 0.2f;
    void slideLevelButtons(Button* left, Button* right, bool apart);
    void hopPanelIn(Node& panel);
    void hopPanelOut(Node& panel);

    // Replaces the back button's handlers with two: the click (and `onBackClick`),
    // then `backAction(level)`.
    void setUpBackButton(int level);
    // The single-panel screens: one handler that clicks and leaves for the menu.
    void setUpBackButtonToMenu();

    // What a back press does at `level`. This one leaves for the menu at level 0
    // and does nothing at any other level; a screen overrides it for the levels it
    // sets and passes the rest on here.
    virtual void backAction(int level);
    // A screen's own extra step in the first handler, right after the click.
    virtual void onBackClick(int /*level*/) {}

    void loadMenu();

    // The records of a list just read; each problem found in it goes to the log.
    template <class T>
    std::vector<T> usableRecords(ListReading<T> reading)
    {
        log(reading.problems);
        return std::move(reading.records);
    }
    void log(const std::vector<std::string>& lines);
};

}  // namespace chitayka
