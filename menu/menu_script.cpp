#include "menu/menu_script.hpp"

#include "platform/engine.hpp"
#include "platform/scene/field_binder.hpp"
#include "shell/game_catalogue.hpp"

namespace chitayka {

namespace {

// The first visit of a run: a slow drive with the whistle a moment after the start.
constexpr float kFirstDriveSeconds = 7.0f;
constexpr float kReturnDriveSeconds = 1.0f;
constexpr float kTrainSoundDelaySeconds = 0.3f;
constexpr float kTrainSoundLevel = 0.3f;
// The rocking stops this long before the drive ends, so the train rolls in calmly.
constexpr float kRockingStopsBeforeEndSeconds = 1.0f;
// How long a wagon's farewell wave lasts before its game loads.
constexpr float kFarewellSeconds = 1.5f;

constexpr float kSunRiseSeconds = 3.0f;
constexpr float kSunJumpHeight = 1.0f;  // absolute units: a visible hop
constexpr float kRaysTurnSeconds = 5.0f;
constexpr float kRaysPulseSeconds = 5.0f;
// After this many turns, some eight minutes, the rays rest.
constexpr int kRaysRepeats = 100;
constexpr Vec3 kRayPulse{0.5f, 0.5f, 0};

const CatalogueEntry* gameUnderTheSun()
{
    for (const CatalogueEntry& entry : gameCatalogue())
        if (entry.menuTrigger.kind == MenuTrigger::Kind::Sun) return &entry;
    return nullptr;
}

}  // namespace

void MenuScript::bindFields(FieldBinder& binder)
{
    binder.node("menuButtonsHolder", menuButtonsHolder);
    binder.node("TrainObject", TrainObject);
    binder.node("SunObject", SunObject);
    binder.component("inputHolder", inputHolder);
    binder.node("InfoPanel", InfoPanel);
    binder.component("InfoButton", InfoButton);
    binder.templ("highlightTemplate", highlightTemplate);
    binder.templ("shortPanelTemplate", shortPanelTemplate);
    binder.templ("longPanelTemplate", longPanelTemplate);
    binder.component("otherGamesButton", otherGamesButton);
    binder.node("otherGamesPanel", otherGamesPanel);
    binder.node("RateUsPanel", RateUsPanel);
    binder.component("RateUsButton", RateUsButton);
    binder.component("train", train);
    binder.sound("trainClip", trainClip);
    for (const CatalogueEntry& entry : gameCatalogue())
        if (const char* field = entry.menuTrigger.wagonField) binder.component(field, wagons[field]);
    for (const CatalogueEntry& entry : gameCatalogue())
        if (const char* field = entry.menuTrigger.buttonField) binder.component(field, screenButtons[field]);
    binder.component("exitButton", exitButton);
    binder.node("sunButton", sunButton);
    binder.node("sunButtonEndPos", sunButtonEndPos);
    binder.node("Sunrays", Sunrays);
    binder.component("guiText", guiText);
    binder.node("gui", gui);

    binder.string("appStoreId", storeLinks.appStoreId);
    std::string otherApps;
    binder.json("otherApps", otherApps);
    if (!otherApps.empty()) storeLinks.otherApps = readOtherApps(otherApps);
}

void MenuScript::onStart()
{
    SetupInfoPanel();
    SetupRateUsPanel();
    setUpOtherGamesPanel();
    SetupTrain();
    setUpSun();
}

void MenuScript::SetupTrain()
{
    // Without an app manager (a menu loaded on its own) every visit counts as the first.
    bool firstVisit = !singleton || singleton->justopengame;
    if (firstVisit) {
        start(moveTrain(kFirstDriveSeconds, true));
        if (singleton) singleton->justopengame = false;
    } else {
        start(moveTrain(kReturnDriveSeconds, false));
    }

    for (const CatalogueEntry& entry : gameCatalogue())
        if (Button* button = entry.menuTrigger.wagonField ? wagon(entry.menuTrigger.wagonField) : nullptr)
            button->addListener(whileAlive([this, screen = entry.screen] { gotoLevel(screen); }));
    for (const CatalogueEntry& entry : gameCatalogue()) {
        if (!entry.menuTrigger.buttonField) continue;
        if (Button* button = screenButtons[entry.menuTrigger.buttonField].get())
            button->addListener(whileAlive([this, screen = entry.screen] { gotoLevel(screen); }));
    }
    if (exitButton)
        exitButton->addListener(whileAlive([this] {
            // CloseApplication clicks too: the two clicks sound together.
            playButtonClick();
            CloseApplication();
        }));
}

Routine MenuScript::moveTrain(float time, bool withSound)
{
    if (!train) co_return;
    train->setBool("move", true);
    tweens().localX(train->node(), 0, time);
    if (withSound) {
        co_await wait(kTrainSoundDelaySeconds);
        if (soundManager) soundManager->playSoundOneShot(trainClip, kTrainSoundLevel);
    }
    co_await wait(time - kRockingStopsBeforeEndSeconds);
    if (train) train->setBool("move", false);
}

Button* MenuScript::wagon(std::string_view field) const
{
    auto found = wagons.find(field);
    return found == wagons.end() ? nullptr : found->second.get();
}

void MenuScript::gotoLevel(std::string levelname)
{
    playButtonClick();
    start(setUpTrainButtons(std::move(levelname)));
}

Routine MenuScript::setUpTrainButtons(std::string sceneName)
{
    // Only a game that the menu leads to; any other name does nothing.
    const CatalogueEntry* game = findInCatalogue(sceneName);
    if (!game || game->menuTrigger.kind == MenuTrigger::Kind::None) co_return;
    if (game->farewell) {
        if (train) train->setTrigger(game->farewell);
        co_await wait(kFarewellSeconds);
    }
    screens().load(sceneName);
}

void MenuScript::setUpSun()
{
    if (sunButton && sunButtonEndPos) {
        tweens().jump(*sunButton, sunButtonEndPos->absolutePosition(), kSunJumpHeight, 1, kSunRiseSeconds);
        tweens().scale(*sunButton, Vec3{1, 1, 0}, kSunRiseSeconds);
    }
    const CatalogueEntry* sunGame = gameUnderTheSun();
    if (Node* sun = sunGame && sunButton ? sunButton->find("Sun") : nullptr)
        if (auto* button = sun->get<Button>())
            button->addListener(whileAlive([this, screen = sunGame->screen] {
                // gotoLevel clicks too: the sun's two clicks sound together.
                playButtonClick();
                gotoLevel(screen);
            }));
    if (!Sunrays) return;
    // The sun turns and pulses for minutes on end: scenery, which needs no frame on every beat.
    tweens().rotation(*Sunrays, Vec3{0, 0, 360}, kRaysTurnSeconds, RotateMode::FullTurn).linear().loops(kRaysRepeats).scenery();
    for (const auto& ray : Sunrays->children())
        tweens().punchScale(*ray, kRayPulse, kRaysPulseSeconds, 1, 0).linear().loops(kRaysRepeats).scenery();
}

}  // namespace chitayka
