// The on-screen keyboard of the check: rows of keys, each typing the letter of
// its label in lower case and speaking it as the label shows it.
#include "games/taxi/taxi_script.hpp"

#include <algorithm>

#include "platform/input/keys.hpp"
#include "shell/letter_sounds.hpp"
#include "shell/utf8.hpp"

namespace chitayka {

namespace {

// Every key of every row, in order, with its label.
template <class Visit>
void forEachKey(const Node& keyboard, Visit visit)
{
    for (const auto& row : keyboard.children())
        for (const auto& key : row->children()) {
            auto* button = key->get<Button>();
            auto* label = key->findInSubtree<Text>();
            if (button && label) visit(*button, *label);
        }
}

}  // namespace

void TaxiScript::wireKeys()
{
    if (!keyboardButtonsHolder) return;
    forEachKey(*keyboardButtonsHolder, [this](Button& button, Text& label) {
        button.removeAllListeners();
        // A key press plays no click: the letter is heard instead.
        button.addListener(whileAlive([this, label = Ref<Text>(&label)] {
            if (label) typeKey(*label);
        }));
    });
}

size_t TaxiScript::typedLetterLimit()
{
    // The longest word of the five tables and a few letters more: room for a word typed
    // with letters too many, and still a word that fits the input field at its label's
    // smallest size whatever the letters (some 45 of the widest, «ж», would).
    constexpr size_t kSpareLetters = 4;
    static const size_t limit = [] {
        size_t longest = 0;
        for (int level = 0; level < kLevelCount; ++level)
            for (const std::string& word : tableOf(level)) longest = std::max(longest, utf8::length(word));
        return longest + kSpareLetters;
    }();
    return limit;
}

void TaxiScript::typeKey(const Text& label)
{
    // A key past the limit does nothing, not even its letter's sound.
    if (wordInputText && utf8::length(wordInputText->text) >= typedLetterLimit()) return;
    if (wordInputText) wordInputText->text += utf8::toLower(label.text);
    PlayletterSound(label.text);
}

void TaxiScript::PlayletterSound(const std::string& letter)
{
    if (soundManager) letter_sounds::playSingleLetter(*soundManager, letter);
}

Button* TaxiScript::keyFor(const std::string& letter) const
{
    if (!keyboardButtonsHolder) return nullptr;
    std::string wanted = utf8::toLower(letter);
    Button* found = nullptr;
    forEachKey(*keyboardButtonsHolder, [&](Button& button, Text& label) {
        if (!found && utf8::toLower(label.text) == wanted) found = &button;
    });
    return found;
}

bool TaxiScript::typeOnKeys(const std::string& typed)
{
    bool pressed = false;
    for (const std::string& letter : utf8::letters(typed))
        if (Button* key = keyFor(letter)) pressed = pressAsIfTapped(*key) || pressed;
    return pressed;
}

}  // namespace chitayka
