/*
 * Checks which sounds the run's sound manager lets through to the backend, how loud they are and
 * which manager is left after a change of screen. The tests run on empty screens: they launch,
 * fire the same six plays through playOneOfEach() and compare the names or volumes that the
 * backend recorded. Stored switches have to be written before launch(), because the tests expect
 * the new run to pick them up from the store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/settings.hpp"
#include "shell/sound_manager.hpp"
#include "shell_fixture.hpp"

namespace chitayka {
namespace {

using testing::kClick;
using testing::kRight;
using testing::kTile;
using testing::kWrong;
using testing::ShellFixture;

constexpr const char* kLetter = "Sounds/LetterSounds/alphabet/б";

class SoundManagerTest : public ShellFixture {
protected:
    SoundClip letter = makeClip(kLetter, std::vector<float>(100, 0.1f));

    SoundManagerTest()
    {
        for (const char* name : {"Menu", "FindWord"}) addScreen(name, {});
    }

    // What a child might hear in one game: a click, a tile, the train, both answers, a letter.
    void playOneOfEach()
    {
        SoundManager& sounds = *SoundManager::instance;
        sounds.playButtonClick();
        sounds.playSoundOneShot(sounds.hitClip);
        sounds.playSoundOneShot(sounds.hitClip, 0.3f);
        sounds.playCorrect();
        sounds.playWrong();
        sounds.playLetterSound(letter);
    }
    // No value leaves the key out of the store altogether, so the run falls back on its own
    // default instead of on a written 0 or 1.
    void storeBeforeLaunch(const char* key, std::optional<int> value)
    {
        if (value) Settings(store).setInt(key, *value);
    }
};

TEST_F(SoundManagerTest, TheStoredSwitchesGateEffectsAndLettersApart)
{
    const std::vector<std::string> effects{kClick, kTile, kTile, kRight, kWrong};
    struct Case {
        const char* what;
        std::optional<int> soundsOn, letterSoundsOn;
        bool effectsHeard, lettersHeard;
    };
    // In the last case neither 2 nor -1 equals 1, so both groups are silent; a test for non-zero
    // would wrongly play them.
    const Case cases[] = {
        {"a fresh installation plays everything", std::nullopt, std::nullopt, true, true},
        {"effects stored off", 0, 1, false, true},
        {"letters stored off", 1, 0, true, false},
        {"only 1 means on", 2, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new launch keeps the settings, so each case starts from an emptied store.
        store.text.reset();
        storeBeforeLaunch("isSoundsOn", c.soundsOn);
        storeBeforeLaunch("isLetterSoundsOn", c.letterSoundsOn);
        launch();
        playOneOfEach();
        std::vector<std::string> expected = c.effectsHeard ? effects : std::vector<std::string>{};
        // The letter is the last play in playOneOfEach(), so its name belongs at the end of the
        // list.
        if (c.lettersHeard) expected.push_back(kLetter);
        EXPECT_EQ(heard(), expected);
    }
}

TEST_F(SoundManagerTest, EachPlayHasItsVolumeScaleTimesTheSourceVolume)
{
    launch();
    SoundManager& sounds = *SoundManager::instance;
    ASSERT_TRUE(sounds.aS);
    sounds.aS->volume = 0.5f;
    playOneOfEach();
    // In the order of playOneOfEach(), scale times source: the click 0.3, the tile at its default
    // 0.5, the tile at the 0.3 passed in, then both answers and the letter at full scale. The
    // click comes to 0.15.
    const float expected[] = {0.3f * 0.5f, 0.5f * 0.5f, 0.3f * 0.5f, 0.5f, 0.5f, 0.5f};
    ASSERT_EQ(backend.plays().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_FLOAT_EQ(backend.plays()[i].volume, expected[i]) << backend.plays()[i].clip;
}

TEST_F(SoundManagerTest, TheLetterSwitchIsStoredAndHoldsAfterARestart)
{
    launch();
    SoundManager::instance->storeLetterSoundsOn(false);
    // The fallback is 1, so a 0 here can only have come from the store.
    EXPECT_EQ(engine->settings().getInt("isLetterSoundsOn", 1), 0);
    launch();
    EXPECT_FALSE(SoundManager::instance->isLetterSoundsOn);
    playOneOfEach();
    EXPECT_EQ(heard(), (std::vector<std::string>{kClick, kTile, kTile, kRight, kWrong}));
}

TEST_F(SoundManagerTest, TheFirstOneOutlivesEveryScreenAndCopiesRemoveThemselves)
{
    launch();
    SoundManager* first = SoundManager::instance.get();
    engine->screens().load("FindWord");
    frame();
    frame();  // the copy goes at the end of the frame after it woke
    EXPECT_EQ(SoundManager::instance.get(), first);
    EXPECT_EQ(engine->findAll<SoundManager>().size(), 1u);
    // One click, not two: the survivor still plays after the change of screen and no copy doubles
    // it.
    first->playButtonClick();
    EXPECT_EQ(heard(), std::vector<std::string>{kClick});
}

}  // namespace
}  // namespace chitayka
