#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "menu/info_cards.hpp"
#include "menu/store_links.hpp"
#include "platform/motion/animator.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/node.hpp"
#include "platform/services/resources.hpp"
#include "platform/scene/template.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_controller.hpp"

namespace chitayka {

// The menu screen: a train drives in, each wagon leads to a game and the sun to
// one more; side buttons open the information, rate-us and other-games panels,
// and the exit button wants a second press before it closes the app. The back key
// presses the exit button, or the close button of the side panel that is open.
class MenuScript : public ScreenController {
public:
    // --- From the layout ---
    // The three menu areas that fade away while a side panel is open.
    NodeRef menuButtonsHolder;
    NodeRef TrainObject;
    NodeRef SunObject;
    // Hit testing of the menu's canvas, switched off while touches must wait.
    Ref<PointerInput> inputHolder;

    NodeRef InfoPanel;
    Ref<Button> InfoButton;
    Template highlightTemplate;
    Template shortPanelTemplate;
    Template longPanelTemplate;
    // The game that the information panel describes, by its card's place: 0 first.
    int currentShortPanelShown = 0;

    Ref<Button> otherGamesButton;
    NodeRef otherGamesPanel;
    NodeRef RateUsPanel;
    Ref<Button> RateUsButton;

    // The train: its flag "move" rocks it, a wagon's trigger waves that wagon goodbye.
    Ref<Animator> train;
    SoundClip trainClip;
    // The wagons, by the fields the layout binds them to: one for each game of the
    // catalogue that a wagon leads to (`letters`, `words`, `excessWord`, `makeWord`, `taxi`).
    std::map<std::string, Ref<Button>, std::less<>> wagons;
    // The menu's own buttons that lead to a screen (`parentsButton`), by their fields.
    std::map<std::string, Ref<Button>, std::less<>> screenButtons;
    Ref<Button> exitButton;

    // The sun; its child "Sun" carries the button.
    NodeRef sunButton;
    NodeRef sunButtonEndPos;
    // Each child is one ray.
    NodeRef Sunrays;

    // `singleton` and `soundManager` are taken when the screen starts.

    // True while a second press of the exit button closes the app.
    bool canClose = false;
    Ref<Text> guiText;  // the pop-up message's text
    // The pop-up message: scale 1 shows it, scale 0 hides it.
    NodeRef gui;

    // Where the store buttons lead; the layout may name other apps.
    StoreLinks storeLinks;

    void bindFields(FieldBinder& binder) override;
    void onStart() override;
    Button* backKeyButton() const override;

    // --- The menu's own operations, shared with its side panels ---
    // The wagon bound to `field`; null when the layout binds none.
    Button* wagon(std::string_view field) const;
    void gotoLevel(std::string levelname);
    // Fades the three menu areas to `fade` and lets them take touches unless `fade` is 0.
    void FadeUI(float fade, float time);
    // Interactable, blocks input and ignores parent groups, all three set to `flag`.
    void SetupPanelGroup(Node& node, bool flag);
    // Every touch on the menu is ignored for `time` seconds.
    void DisableInputs(float time);
    // The highlight pop-in: the children of `parentForObjects` appear one by one.
    Routine StartChpunking(NodeRef parentForObjects);
    // The side panels open and close alike. Opening leaves the final pause of
    // touches to the caller, so that the information panel can start its pop-in first.
    void beginOpeningSidePanel(Node& panel);
    void openSidePanel(Node& panel);
    void closeSidePanel(Node& panel);

    void SetupInfoPanel();
    void SetupRateUsPanel();
    void setUpOtherGamesPanel();
    // Opens the store page of the other app that `gameName` names; its buttons pass their own key.
    void gotoMarketOrPlayStore(const std::string& gameName);

private:
    void SetupTrain();
    Routine moveTrain(float time, bool withSound);
    Routine setUpTrainButtons(std::string sceneName);
    void setUpSun();
    void CloseApplication();
    Routine ShowPopUp(std::string message, float delay);
    Routine pauseInput(float time);
    void openStoreLink(const std::string& storeId);

    InfoCards infoCards_{*this};
    // The side panel from its opening to its closing; none while the menu itself is shown.
    NodeRef openedSidePanel_;
};

}  // namespace chitayka
