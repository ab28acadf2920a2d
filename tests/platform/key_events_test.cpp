/*
 * Feeds hand-built SDL events to keyEventFrom and checks which key, if any, the game gets from
 * each. Small builders make the events, a KeyCase row pairs one with the key and text expected,
 * and a single parameterised test compares them. The table pins that Escape and Enter count once
 * however long they are held while Backspace goes on repeating, and that a letter arrives as typed
 * text, not as a key press.
 */
#include "platform/sdl/key_events.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace chitayka {
namespace {

using Key = KeyEvent::Key;

SDL_Event keyDown(SDL_Keycode code, bool repeated = false)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.repeat = repeated ? 1 : 0;
    return event;
}

SDL_Event typed(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy stops one byte short of the array, so the text stays
    // terminated even when it is cut to fit.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}

struct KeyCase {
    const char* name;
    SDL_Event event;
    std::optional<Key> key;  // nothing: the game gets no key
    std::string text;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, BecomeTheGamesKeys)
{
    std::optional<KeyEvent> got = keyEventFrom(GetParam().event);
    ASSERT_EQ(got.has_value(), GetParam().key.has_value());
    // The assertion above has ended the test on a mismatch, so an empty result here was expected
    // and has no key to look into.
    if (!got) return;
    EXPECT_EQ(got->key, *GetParam().key);
    EXPECT_EQ(got->text, GetParam().text);
}

SDL_Event keyUp(SDL_Keycode code)
{
    // The repeat flag stays 0, so EscapeLetGo differs from Escape in the event type alone.
    SDL_Event event = keyDown(code);
    event.type = SDL_KEYUP;
    return event;
}

INSTANTIATE_TEST_SUITE_P(
    Events, SdlKeys,
    ::testing::Values(KeyCase{"Escape", keyDown(SDLK_ESCAPE), Key::Back, ""},
                      KeyCase{"DeviceBack", keyDown(SDLK_AC_BACK), Key::Back, ""},
                      KeyCase{"EscapeHeldDown", keyDown(SDLK_ESCAPE, true), std::nullopt, ""},
                      KeyCase{"EscapeLetGo", keyUp(SDLK_ESCAPE), std::nullopt, ""},
                      KeyCase{"Enter", keyDown(SDLK_RETURN), Key::Enter, ""},
                      KeyCase{"KeypadEnter", keyDown(SDLK_KP_ENTER), Key::Enter, ""},
                      KeyCase{"EnterHeldDown", keyDown(SDLK_RETURN, true), std::nullopt, ""},
                      KeyCase{"Backspace", keyDown(SDLK_BACKSPACE), Key::Backspace, ""},
                      KeyCase{"BackspaceHeldDown", keyDown(SDLK_BACKSPACE, true), Key::Backspace, ""},
                      KeyCase{"ALetterKeyItself", keyDown(SDLK_a), std::nullopt, ""},
                      KeyCase{"RussianLetterTyped", typed("ж"), Key::Text, "ж"},
                      KeyCase{"NothingTyped", typed(""), std::nullopt, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chitayka
