#include "shell/singleton.hpp"

#include <limits>
#include <string_view>
#include <utility>

#include "platform/engine.hpp"
#include "platform/scene/field_binder.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/constants.hpp"
#include "shell/panel_groups.hpp"
#include "shell/screen_list.hpp"

namespace chitayka {

Ref<Singleton> Singleton::instance;

namespace {

constexpr const char* kLaunchCounterKey = "openedTimes";
constexpr float kPanelFadeSeconds = 1.0f;
constexpr float kPanelGrowSeconds = 0.5f;
constexpr const char* kMenuScreen = "Menu";
constexpr const char* kEndPanelBackPath = "pppp/buttons/ButtonBack";

// {0} is a line break, {1} the finished screen's title.
constexpr std::string_view kCongratulation = "Поздравляю!{0}Ты закончил уровень {1}!";

std::string congratulation(const std::string& screenTitle)
{
    std::string text(kCongratulation);
    for (auto [placeholder, value] : {std::pair<std::string_view, std::string_view>{"{0}", "\n"}, {"{1}", screenTitle}})
        text.replace(text.find(placeholder), placeholder.size(), value);
    return text;
}

Button* buttonAt(Node& panel, const char* path)
{
    Node* node = panel.find(path);
    return node ? node->get<Button>() : nullptr;
}

}  // namespace

Singleton::~Singleton()
{
    // The run's shuffles draw from this engine's generator, which goes with the app manager.
    if (instance.get() == this && node().engine()) Constants::releaseRandom(engine().random());
}

void Singleton::bindFields(FieldBinder& binder) { binder.templ("endPanelTemplate", endPanelTemplate); }

void Singleton::onAwake()
{
    if (instance) {
        node().destroy();
        return;
    }
    instance = Ref<Singleton>(this);
    screens().keepAcrossScreens(node());
    Constants::useRandom(random());

    // The old panel went with the screen that was left; the next request builds one in the new screen.
    screens().onChange(whileAlive([this](const std::string&) { newEndPanel = {}; }));
    countLaunch();
    logVisits();
}

void Singleton::logVisits()
{
    visits_.open(engine(), screens().currentName());
    screens().onChange(whileAlive([this](const std::string& screen) { visits_.open(engine(), screen); }));
    // Written again about each second while frames run; a still screen asks for no frame for it.
    engine().afterEachFrame(whileAlive([this] { visits_.extendEvery(engine().time(), VisitLog::kWriteSeconds); }));
}

void Singleton::countLaunch()
{
    // A counter at its maximum stays there.
    int32_t before = settings().getInt(kLaunchCounterKey, -1);
    openedTimes = before == std::numeric_limits<int32_t>::max() ? before : before + 1;
    settings().setInt(kLaunchCounterKey, openedTimes);
}

Node* Singleton::createAndShowEndPanel()
{
    // Before the panel is built, so that a new panel is not part of its own fade-out.
    for (PanelGroup* group : activePanelGroups(engine())) tweens().alpha(*group, 0, kPanelFadeSeconds);

    if (!newEndPanel && !buildEndPanel()) return nullptr;
    tweens().scale(*newEndPanel, Vec3{1, 1, 0}, kPanelGrowSeconds);
    return newEndPanel.get();
}

Node* Singleton::buildEndPanel()
{
    Node* uiRoot = currentScreenUiRoot();
    Node* panel = uiRoot ? endPanelTemplate.instantiate(*uiRoot) : nullptr;
    if (!panel) return nullptr;
    newEndPanel = panel->ref();

    if (Node* label = panel->find("pppp/Text"))
        if (auto* text = label->get<Text>()) text->text = congratulation(getRussianSceneName());
    // Neither button clicks: the screen changes at once.
    if (Button* back = buttonAt(*panel, kEndPanelBackPath)) {
        back->addListener(whileAlive([this] { screens().load(kMenuScreen); }));
    }
    if (Button* again = buttonAt(*panel, "pppp/buttons/ButtonPlayAgain")) {
        again->addListener(whileAlive([this] { screens().load(screens().currentName()); }));
    }
    return panel;
}

Button* Singleton::endPanelBackButton() const
{
    Node* panel = newEndPanel.get();
    return panel ? buttonAt(*panel, kEndPanelBackPath) : nullptr;
}

// The canvas of the screen being shown, not one that outlives screens.
Node* Singleton::currentScreenUiRoot() const
{
    for (auto& root : engine().roots())
        if (root->activeSelf() && root->get<Canvas>() && !screens().isPersistent(*root)) return root.get();
    return engine().canvasNode();
}

std::string Singleton::getRussianSceneName() const { return russianScreenTitle(screens().currentPosition()); }

}  // namespace chitayka
