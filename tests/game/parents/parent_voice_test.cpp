// The «Мой голос» panel, played as a parent plays it, with a WAV file for a
// microphone: a take recorded, kept, and then heard wherever the game speaks
// that letter; and every way the microphone can fail leaving nothing kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "games/syllables/letters_script.hpp"
#include "parents/voice/parent_voice_script.hpp"
#include "parents/voice/voice_lines.hpp"
#include "platform/desktop/file_capture.hpp"
#include "platform/services/loudness.hpp"
#include "platform/services/voice_levelling.hpp"
#include "shell/constants.hpp"
#include "support/screen_fixture.hpp"

namespace chitayka::testing {
namespace {

const std::string kБ = "Sounds/LetterSounds/alphabet/б";
const std::string kБА = "Sounds/LetterSounds/ConsonantVowelRus/0_а";

double loudnessOf(const std::vector<float>& samples)
{
    return loudness::integrated(std::vector<double>(samples.begin(), samples.end()), ClipData::kSampleRate);
}

// A microphone that fails as a real one can: at once, or after a while of recording.
class FailingCapture : public SoundCapture {
public:
    State failure = State::NoDevice;
    double failsAfter = 0;  // seconds of recording first (for Lost)
    void open() override
    {
        open_ = true;
        openedAt_ = -1;
    }
    void close() override { open_ = false; }
    State state(double now) override
    {
        if (!open_) return State::Closed;
        if (openedAt_ < 0) openedAt_ = now;
        return now - openedAt_ < failsAfter ? State::Recording : failure;
    }
    std::vector<float> take(double now) override
    {
        // A voice that loud would be kept, were it not cut off.
        return state(now) == State::Recording ? std::vector<float>(735, 0.3f) : std::vector<float>{};
    }

private:
    bool open_ = false;
    double openedAt_ = -1;
};

class ParentVoiceScreen : public ScreenFixture {
protected:
    MemoryVoiceStore voices;
    // One file a test: ctest runs the tests side by side.
    std::string microphoneFile = ::testing::TempDir() + "chitayka-microphone-" + testName() + ".wav";
    FileCapture microphone{microphoneFile};
    SoundCapture* capture = &microphone;

    static std::string testName()
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's name
        return name;
    }

    ParentVoiceScreen() : ScreenFixture({.screen = "ParentVoice", .seed = 3, .firstFrame = true}) {}
    ~ParentVoiceScreen() override { std::filesystem::remove(microphoneFile); }

    bool openFirstScreen(const std::string& screen) override
    {
        backend.useSoundCapture(capture);
        engine->useVoiceStore(voices);
        return ScreenFixture::openFirstScreen(screen);
    }

    ParentVoiceScript& panel() const { return controllerAs<ParentVoiceScript>(); }

    // The packaged recording of `name` as the microphone hears it: quieter, with room before and after.
    void speakIntoMicrophone(const std::string& name, float gain, double silence)
    {
        SoundClip clip = backend.readPackagedSound(name);
        ASSERT_TRUE(clip);
        std::vector<float> said(static_cast<size_t>(silence * ClipData::kSampleRate), 0.0f);
        for (float x : clip->samples) said.push_back(x * gain);
        said.resize(said.size() + static_cast<size_t>(silence * ClipData::kSampleRate), 0.0f);
        writeMicrophone(said);
    }
    void writeMicrophone(const std::vector<float>& samples)
    {
        std::ofstream(microphoneFile, std::ios::binary) << encodeWav(samples);
    }

    std::string status() const { return at("@statusText").findInSubtree<Text>()->text; }
    bool shown(const Ref<Button>& button) const { return button && button->node().activeInHierarchy(); }
    void openLetter(const std::string& letter) { tap("@board/#" + std::to_string(boardIndex(letter))); }
    static size_t boardIndex(const std::string& letter)
    {
        auto it = std::find(Constants::consonants.begin(), Constants::consonants.end(), letter);
        if (it != Constants::consonants.end()) return static_cast<size_t>(it - Constants::consonants.begin());
        auto vowel = std::find(Constants::vowels.begin(), Constants::vowels.end(), letter);
        return Constants::consonants.size() + static_cast<size_t>(vowel - Constants::vowels.begin());
    }
    void holdRecord(double seconds) { play("hold @recordButton " + std::to_string(seconds) + "\nwait 0.1\n"); }

    // On the syllables board: the clip heard when the child presses the consonant.
    SoundClip boardLetterHeard(const std::string& consonant, int mode)
    {
        engine->screens().loadNow("Letters");
        frame();
        auto& letters = controllerAs<LettersScript>();
        tap(mode == 2 ? letters.Consonant_Vowel.get() : letters.Vowel_Consonant.get());
        advance(1.8);
        size_t before = heardSoFar();
        tap(*letters.lettersGrid->child(boardIndex(consonant)));
        for (size_t i = before; i < heardSoFar(); ++i)
            if (backend.heardWhole()[i].clip->name != kClick) return backend.heardWhole()[i].clip;
        return nullptr;
    }
};

// Б recorded in the guided mode, then heard on the board, in the closed
// syllable «аб» joined from the packaged а and the parent's б, and the packaged
// б again once the switch is off.
TEST_F(ParentVoiceScreen, GuidedTakeOfБIsHeardOnTheBoardUntilTheSwitchTurnsItOff)
{
    speakIntoMicrophone(kБ, 0.1f, 0.5);
    launch();
    openLetter("Б");
    ASSERT_TRUE(shown(panel().guidedButton));
    tap(panel().guidedButton.get());
    EXPECT_TRUE(panel().isGuided());
    EXPECT_EQ(heard().back(), kБ) << "the guided mode starts by playing the sample";

    size_t before = heardSoFar();
    holdRecord(2);
    ASSERT_TRUE(panel().hasTake()) << status();
    EXPECT_EQ(status(), voice_lines::kListen);
    EXPECT_EQ(heardSince(before).back(), std::string(ParentVoice::kClipPrefix) + "take") << "heard back at once";
    EXPECT_TRUE(shown(panel().keepButton));
    EXPECT_TRUE(shown(panel().againButton));

    tap(panel().keepButton.get());
    ASSERT_TRUE(voices.read(kБ)) << status();
    EXPECT_EQ(panel().chosenItem(), 1) << "on to БА";
    EXPECT_EQ(heard().back(), kБА) << "БА's sample plays for the parent to repeat";
    EXPECT_EQ(status(), voice_lines::guided("БА"));

    SoundClip kept = engine->parentVoice().recorded(kБ);
    ASSERT_TRUE(kept);
    EXPECT_NEAR(loudnessOf(kept->samples), voice_level::kLoudness, 0.5) << "levelled, though spoken at -20 dB";
    EXPECT_LT(kept->seconds(), backend.readPackagedSound(kБ)->seconds() + 0.05) << "the half-seconds of room trimmed";

    SoundClip onBoard = boardLetterHeard("Б", 1);
    ASSERT_TRUE(onBoard);
    EXPECT_EQ(onBoard->name, std::string(ParentVoice::kClipPrefix) + kБ);
    EXPECT_EQ(onBoard->samples.size(), kept->samples.size());

    // The player opens on a closed syllable such as «аб»: the packaged vowel, then the parent's б, as one clip.
    advance(1.5);
    const auto& plays = backend.heardWhole();
    auto joined = std::find_if(plays.rbegin(), plays.rend(), [](const auto& h) { return h.clip->name == "Combine"; });
    ASSERT_NE(joined, plays.rend());
    const std::vector<float>& whole = joined->clip->samples;
    ASSERT_GT(whole.size(), kept->samples.size());
    EXPECT_TRUE(std::equal(kept->samples.begin(), kept->samples.end(), whole.end() - static_cast<long>(kept->samples.size())));

    engine->screens().loadNow("ParentVoice");
    frame();
    ASSERT_TRUE(panel().VoiceSwitch->isOn()) << "on by itself once something is recorded";
    tap(panel().VoiceSwitch.get());
    EXPECT_EQ(engine->settings().getInt(ParentVoice::kSwitchKey, -1), 0);
    SoundClip packaged = boardLetterHeard("Б", 2);
    ASSERT_TRUE(packaged);
    EXPECT_EQ(packaged->name, kБ);
}

// Deleting takes the recording away; the packaged voice comes back.
TEST_F(ParentVoiceScreen, AKeptTakeCanBeHeardAndDeleted)
{
    speakIntoMicrophone(kБ, 1.0f, 0.2);
    launch();
    openLetter("Б");
    holdRecord(1.5);
    tap(panel().keepButton.get());
    ASSERT_TRUE(shown(panel().deleteButton));
    tap(panel().minePlay.get());
    EXPECT_EQ(heard().back(), std::string(ParentVoice::kClipPrefix) + kБ);
    tap(panel().deleteButton.get());
    EXPECT_FALSE(voices.read(kБ));
    EXPECT_FALSE(shown(panel().deleteButton));
    EXPECT_EQ(status(), voice_lines::kDeleted);
    EXPECT_EQ(engine->resources().sound(kБ)->name, kБ);
}

// A take is at most three seconds, however long the finger stays.
TEST_F(ParentVoiceScreen, ATakeStopsAtThreeSeconds)
{
    std::vector<float> hum(5 * ClipData::kSampleRate);
    for (size_t i = 0; i < hum.size(); ++i) hum[i] = 0.2f * static_cast<float>(std::sin(2 * 3.14159265 * 220 * static_cast<double>(i) / ClipData::kSampleRate));
    writeMicrophone(hum);
    launch();
    openLetter("А");
    holdRecord(5);
    ASSERT_TRUE(panel().hasTake());
    EXPECT_EQ(panel().chosenItem(), 0);
    EXPECT_FALSE(shown(panel().guidedButton)) << "a vowel has two recordings, no row";
    tap(panel().minePlay.get());
    EXPECT_LE(backend.heardWhole().back().clip->seconds(), ParentVoiceScript::kMostSeconds);
    EXPECT_GT(backend.heardWhole().back().clip->seconds(), ParentVoiceScript::kMostSeconds - 0.1);
}

// Back, or another screen, while the finger is still on the record button: the
// microphone is let go and nothing is kept; the letter records again afterwards.
TEST_F(ParentVoiceScreen, LeavingMidTakeLetsTheMicrophoneGoAndKeepsNothing)
{
    speakIntoMicrophone(kБ, 1.0f, 0.2);
    launch();
    openLetter("Б");
    Vec2 record = screenPointOf(panel().recordButton->node());
    pointer(PointerEvent::Type::Down, record);
    advance(0.5);
    ASSERT_EQ(microphone.state(engine->time()), SoundCapture::State::Recording);
    play("back\n");
    EXPECT_EQ(microphone.state(engine->time()), SoundCapture::State::Closed);
    pointer(PointerEvent::Type::Up, record);
    advance(0.5);
    EXPECT_TRUE(voices.names().empty());
    EXPECT_TRUE(panel().board->activeSelf());

    openLetter("Б");
    holdRecord(1);
    EXPECT_TRUE(panel().hasTake()) << status();

    pointer(PointerEvent::Type::Down, record);
    advance(0.5);
    ASSERT_EQ(microphone.state(engine->time()), SoundCapture::State::Recording);
    engine->screens().loadNow("Menu");
    frame();
    EXPECT_EQ(microphone.state(engine->time()), SoundCapture::State::Closed) << "the screen that went let it go";
    EXPECT_TRUE(voices.names().empty());
}

struct Trouble {
    const char* name;
    SoundCapture::State failure;
    double failsAfter;
    std::string line;
};

class MicrophoneTrouble : public ParentVoiceScreen, public ::testing::WithParamInterface<Trouble> {};

// No microphone, a refusal, one pulled out mid-take, a silent room: a line on
// the panel, nothing kept, and the panel goes on working.
TEST_P(MicrophoneTrouble, LeavesALineAndNothingKept)
{
    FailingCapture failing;
    failing.failure = GetParam().failure;
    failing.failsAfter = GetParam().failsAfter;
    if (GetParam().failure != SoundCapture::State::Recording) capture = &failing;
    else writeMicrophone(std::vector<float>(ClipData::kSampleRate, 0.0f));
    launch();
    openLetter("Б");
    holdRecord(1);
    EXPECT_EQ(status(), GetParam().line);
    EXPECT_FALSE(panel().hasTake());
    EXPECT_TRUE(voices.names().empty());
    EXPECT_FALSE(shown(panel().keepButton));

    tap(panel().samplePlay.get());
    EXPECT_EQ(heard().back(), kБ) << "the sample still plays";
    tap(panel().BackButton.get());
    EXPECT_TRUE(panel().board->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    ParentVoiceScreen, MicrophoneTrouble,
    ::testing::Values(Trouble{"NoMicrophone", SoundCapture::State::NoDevice, 0, voice_lines::kNoDevice},
                      Trouble{"Refused", SoundCapture::State::Refused, 0, voice_lines::kRefused},
                      Trouble{"PulledOutMidTake", SoundCapture::State::Lost, 0.5, voice_lines::kLost},
                      Trouble{"SilentRoom", SoundCapture::State::Recording, 0, voice_lines::kSilent}),
    [](const auto& info) { return std::string(info.param.name); });

// Back: from a letter to the board, from the board out of the panel: to the
// parents' screen, or to the menu in a game without one.
TEST_F(ParentVoiceScreen, BackClosesTheLetterThenLeaves)
{
    launch();
    openLetter("Й");
    EXPECT_EQ(panel().chosenLetter(), "Й");
    tap(panel().BackButton.get());
    EXPECT_TRUE(panel().chosenLetter().empty());
    tap(panel().BackButton.get());
    advance(1);
    const auto& list = engine->screens().screenList();
    bool parentsScreen = std::find(list.begin(), list.end(), "Parents") != list.end();
    EXPECT_EQ(engine->screens().currentName(), parentsScreen ? "Parents" : "Menu");
}

}  // namespace
}  // namespace chitayka::testing
