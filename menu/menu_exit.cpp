// The exit button asks twice: a child's stray tap must not close the app.
#include "menu/menu_script.hpp"

#include "platform/engine.hpp"

namespace chitayka {

namespace {

constexpr const char* kPressTwiceMessage = "Нажмите дважды чтобы выйти из приложения";
constexpr float kSecondPressWindowSeconds = 2.0f;
constexpr float kPopUpScaleSeconds = 0.2f;

}  // namespace

void MenuScript::CloseApplication()
{
    playButtonClick();
    if (canClose) {
        engine().backend().quit();
        engine().log("closing");
        return;
    }
    start(ShowPopUp(kPressTwiceMessage, kSecondPressWindowSeconds));
    canClose = true;
}

Routine MenuScript::ShowPopUp(std::string message, float delay)
{
    if (guiText) guiText->text = std::move(message);
    if (gui) tweens().scale(*gui, Vec3{1, 1, 0}, kPopUpScaleSeconds);
    co_await wait(delay);
    if (gui) tweens().scale(*gui, 0.0f, kPopUpScaleSeconds);
    canClose = false;
}

}  // namespace chitayka
