#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/template.hpp"
#include "shell/visit_log.hpp"

namespace chitayka {

class Button;

// The app manager: one for the whole run. It is born with the first screen,
// before any controller starts, and outlives every change of screen. It counts
// the launches, tells the menu whether this is the run's first visit, and shows
// the end panel with which a finished game closes.
//
// A screen loaded later may carry a copy in its layout; the copy removes its own
// node while waking and the first one stays.
class Singleton : public Behaviour {
public:
    // The single app manager; empty until one wakes, and again once its node is gone.
    static Ref<Singleton> instance;

    // From the layout. Its copy must hold "pppp/Text", "pppp/buttons/ButtonBack"
    // and "pppp/buttons/ButtonPlayAgain". It should carry no panel group of its
    // own: a second showing fades every panel group, the panel's too.
    Template endPanelTemplate;
    // The end panel of the current screen; none before the first showing and after every change of screen.
    NodeRef newEndPanel;
    // True until the menu first starts in this run; the menu clears it.
    bool justopengame = true;
    // This launch's number, 0 for the first launch of a fresh installation.
    int32_t openedTimes = 0;

    ~Singleton() override;
    void bindFields(FieldBinder& binder) override;
    void onAwake() override;

    // Fades the screen's panels away and grows the end panel in, building it on
    // the first call in a screen. Returns the panel (none when the layout has no template).
    Node* createAndShowEndPanel();
    // The end panel's button back to the menu while the panel is shown; null otherwise.
    Button* endPanelBackButton() const;

private:
    std::string getRussianSceneName() const;
    Node* buildEndPanel();
    Node* currentScreenUiRoot() const;
    void countLaunch();
    // The minutes played: the app manager outlives every screen, so it keeps the visits.
    void logVisits();
    VisitLog visits_;
};

}  // namespace chitayka
