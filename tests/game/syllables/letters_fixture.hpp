#pragma once

#include <string>
#include <vector>

#include "games/syllables/letters_script.hpp"
#include "shell/constants.hpp"
#include "support/screen_fixture.hpp"

namespace chitayka::testing {

// One syllable of the player as the child meets it: the vowel that appeared on
// its tile and the clip heard in the same frame.
struct Syllable {
    std::string vowel;
    SoundClip clip;
    double time;
};

// The screen "Letters" from its packaged layout, as a child plays it.
class LettersScreen : public ScreenFixture {
protected:
    static constexpr int kConsonantVowel = 2;  // БА
    static constexpr int kVowelConsonant = 1;  // АБ

    LettersScreen() : ScreenFixture({.screen = "Letters", .seed = 1, .firstFrame = true}) { launch(); }

    LettersScript& game() const { return controllerAs<LettersScript>(); }

    // --- the way through the screen ---

    // A mode button, then time for the letters panel to land.
    void chooseMode(int mode)
    {
        tap(mode == kConsonantVowel ? game().Consonant_Vowel.get() : game().Vowel_Consonant.get());
        advance(1.8);
    }
    Node& boardCell(const std::string& consonant) const
    {
        for (size_t i = 0; i < Constants::consonants.size(); ++i)
            if (Constants::consonants[i] == consonant) return *game().lettersGrid->child(i);
        ADD_FAILURE() << consonant << " is no consonant";
        return *game().lettersGrid;
    }
    void pressConsonant(const std::string& consonant) { tap(boardCell(consonant)); }

    Text& vowelTile(int mode) const
    {
        return mode == kConsonantVowel ? *game().right_letter_text : *game().left_letter_text;
    }
    Text& consonantTile(int mode) const
    {
        return mode == kConsonantVowel ? *game().left_letter_text : *game().right_letter_text;
    }
    static bool shown(const Component* widget) { return widget && widget->node().activeInHierarchy(); }

    // --- what is heard ---

    static bool isSpoken(const SoundClip& clip) { return clip->name.rfind("Sounds/Effects/", 0) != 0; }

    // Lets `seconds` pass frame by frame and notes each spoken clip with the
    // vowel on `tile` in the frame it was heard.
    std::vector<Syllable> watch(double seconds, const Text& tile)
    {
        std::vector<Syllable> syllables;
        for (int i = static_cast<int>(seconds / kFrame + 0.5); i > 0; --i) {
            size_t before = heardSoFar();
            frame();
            for (size_t j = before; j < heardSoFar(); ++j)
                if (const TestBackend::Heard& sound = backend.heardWhole()[j]; isSpoken(sound.clip))
                    syllables.push_back({tile.text, sound.clip, sound.time});
        }
        return syllables;
    }
    static std::vector<std::string> vowelsOf(const std::vector<Syllable>& syllables)
    {
        std::vector<std::string> vowels;
        for (const Syllable& s : syllables) vowels.push_back(s.vowel);
        return vowels;
    }
    SoundClip packaged(const std::string& name) const { return engine->resources().sound(name); }

    // The stored settings as the next launch will read them.
    int stored(const std::string& key) { return Settings(store).getInt(key, -1); }
    bool isStored(const std::string& key) { return Settings(store).has(key); }
};

}  // namespace chitayka::testing
