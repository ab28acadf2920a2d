#pragma once

#include "platform/behaviour.hpp"
#include "platform/resources.hpp"
#include "platform/widgets.hpp"

namespace chitayka {

// The controller of the demo screen, which stands in until the menu exists: a
// click, two panels that swap with a fade, a way out, a turning sun and a clock.
class DemoScript : public Behaviour {
public:
    Ref<Button> soundButton;
    Ref<Button> panelButton;
    Ref<Button> exitButton;
    Ref<PanelGroup> panelA;
    Ref<PanelGroup> panelB;
    NodeRef sun;
    Ref<Text> secondsLabel;
    SoundClip clickSound;
    // Not used here; named so that scripts can say @tile and @slot.
    NodeRef tile;
    NodeRef slot;

    void bindFields(FieldBinder& binder) override;
    void onStart() override;

private:
    void swapPanels();
    Routine countSeconds();

    bool showingA_ = true;
};

}  // namespace chitayka
