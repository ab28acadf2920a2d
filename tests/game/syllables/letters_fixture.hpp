#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "games/syllables/letters_script.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/services/settings.hpp"
#include "shell/constants.hpp"

namespace chitayka::testing {

// The headless backend, keeping every clip heard whole, so that a joined
// syllable can be compared sample by sample with its parts.
class HearingBackend : public HeadlessBackend {
public:
    struct Heard {
        SoundClip clip;
        double time;
    };
    std::vector<Heard> heard;

    HearingBackend() : HeadlessBackend(CHITAYKA_DATA_DIR) {}
    void playSound(const SoundClip& clip, float volume, double time) override
    {
        heard.push_back({clip, time});
        HeadlessBackend::playSound(clip, volume, time);
    }
};

// One syllable of the player as the child meets it: the vowel that appeared on
// its tile and the clip heard in the same frame.
struct Syllable {
    std::string vowel;
    SoundClip clip;
    double time;
};

// The screen "Letters" from its packaged layout, run by the game's own setup on
// the headless backend in virtual time and played with taps through the real hit
// testing. A run can be started again on the same stored settings, as a child
// relaunches the app.
class LettersScreen : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kConsonantVowel = 2;  // БА
    static constexpr int kVowelConsonant = 1;  // АБ

    HearingBackend backend;
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine;

    LettersScreen() { launch(); }

    void launch(const std::string& firstScreen = "Letters")
    {
        engine.reset();
        backend.clearRecords();
        backend.heard.clear();
        engine = std::make_unique<Engine>(backend, store, 1);
        ASSERT_TRUE(setUpGame(*engine, firstScreen));
        frame();
    }

    LettersScript& game() const
    {
        auto* script = dynamic_cast<LettersScript*>(engine->screens().controller());
        EXPECT_NE(script, nullptr) << "the screen " << engine->screens().currentName() << " has no LettersScript";
        return *script;
    }

    void frame() { engine->runFrame(static_cast<double>(engine->frameIndex() + 1) * kFrame); }
    void advance(double seconds)
    {
        for (int i = static_cast<int>(seconds / kFrame + 0.5); i > 0; --i) frame();
    }

    // A press and a release at the node's centre, one frame apart, as a finger.
    void tap(const Node& node)
    {
        Vec2 at = screenCentreOf(node);
        engine->queuePointer({PointerEvent::Type::Down, at});
        frame();
        engine->queuePointer({PointerEvent::Type::Up, at});
        frame();
    }
    void tap(const Component* widget)
    {
        ASSERT_NE(widget, nullptr);
        tap(widget->node());
    }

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

    size_t heardSoFar() const { return backend.heard.size(); }
    std::vector<std::string> clipsSince(size_t from) const
    {
        std::vector<std::string> names;
        for (size_t i = from; i < backend.heard.size(); ++i) names.push_back(backend.heard[i].clip->name);
        return names;
    }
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
                if (isSpoken(backend.heard[j].clip))
                    syllables.push_back({tile.text, backend.heard[j].clip, backend.heard[j].time});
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

private:
    Vec2 screenCentreOf(const Node& node) const
    {
        Node* canvas = engine->canvasNode();
        Vec2 centre = node.absoluteMatrix().apply(node.rectMin() + node.rectSize() * 0.5f);
        Vec2 local = canvas->absoluteMatrix().inverse().apply(centre);
        Vec2 half = canvas->rectSize() * 0.5f;
        return engine->viewport().toScreen({half.x + local.x, half.y - local.y});
    }
};

}  // namespace chitayka::testing
