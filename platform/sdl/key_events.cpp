/*
 * Translates SDL key presses and text input into the game's own key events, and drops the rest.
 */
#include "platform/sdl/key_events.hpp"

namespace chitayka {

namespace {

std::optional<KeyEvent> fromKeyDown(const SDL_KeyboardEvent& key)
{
    // SDL marks the presses it generates while a key is held down.
    bool repeated = key.repeat != 0;
    switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        if (repeated) return std::nullopt;
        return KeyEvent{KeyEvent::Key::Back, {}};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (repeated) return std::nullopt;
        return KeyEvent{KeyEvent::Key::Enter, {}};
    case SDLK_BACKSPACE: return KeyEvent{KeyEvent::Key::Backspace, {}};
    // Letter keys end here: their text arrives in an SDL_TEXTINPUT event of its own, and reporting
    // both would type each letter twice.
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<KeyEvent> keyEventFrom(const SDL_Event& event)
{
    if (event.type == SDL_KEYDOWN) return fromKeyDown(event.key);
    // Letters come as text, in the keyboard's own layout: a Russian keyboard types "ж".
    if (event.type == SDL_TEXTINPUT && event.text.text[0] != '\0')
        return KeyEvent{KeyEvent::Key::Text, event.text.text};
    return std::nullopt;
}

}  // namespace chitayka
