// A parent's takes brought to the packaged voice's rules: trimmed to the voice,
// at its loudness, under its true-peak limit; a take with no voice is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <numbers>

#include "platform/headless/headless_backend.hpp"
#include "platform/services/loudness.hpp"
#include "platform/services/voice_levelling.hpp"

namespace chitayka {
namespace {

constexpr int kRate = ClipData::kSampleRate;

// Returns a copy of the samples, as the backend and the clip end with this function. If the
// recording cannot be read the result is empty, and the takes built on it alone then come out as
// Silent, like the Empty case, instead of None.
std::vector<float> packagedБА()
{
    HeadlessBackend backend(CHITAYKA_DATA_DIR);
    SoundClip clip = backend.readPackagedSound("Sounds/LetterSounds/ConsonantVowelRus/0_а");
    return clip ? clip->samples : std::vector<float>{};
}

std::vector<float> silence(double seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

std::vector<float> joined(std::vector<float> a, const std::vector<float>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// With clip set, whatever passes full scale is cut flat at 1 or -1, like an overloaded microphone:
// 0.5 at a gain of 12 becomes 1, not 6.
std::vector<float> scaled(std::vector<float> x, float gain, bool clip = false)
{
    for (float& v : x) v = clip ? std::clamp(v * gain, -1.0f, 1.0f) : v * gain;
    return x;
}

std::vector<float> tone(double hz, double seconds, float amplitude)
{
    std::vector<float> x(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    return x;
}

std::vector<float> hiss(double seconds, float amplitude)
{
    std::vector<float> x(static_cast<size_t>(seconds * kRate));
    // A fixed seed gives the same noise on each run, so the measured figures can be compared
    // between runs.
    uint32_t state = 12345;
    for (float& v : x) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits run from 0 to 16777215; divided by 8388608 and less 1 they span -1 up
        // to just under 1. A float holds 24 bits exactly, so nothing is rounded up to 1.
        v = amplitude * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    }
    return x;
}

// The samples are made by a function, so a take's audio is built only when its test runs.
struct Take {
    const char* name;
    std::function<std::vector<float>()> make;
    LevelledVoice::Problem problem;
    // Stays 0 for takes that are refused: the test returns before it reads this.
    double keepsAtLeast = 0;  // seconds of the voice that no trimming may cut
};

// БА as packaged, less a tenth for its quiet edges, which a room's hiss may cover.
const double kБАVoice = static_cast<double>(packagedБА().size()) / kRate * 0.9;

class Levelling : public ::testing::TestWithParam<Take> {};

TEST_P(Levelling, FollowsThePackagedVoicesRules)
{
    std::vector<float> raw = GetParam().make();
    LevelledVoice out = levelVoice(raw);
    // The figures of each take, before and after, for the log.
    std::vector<double> in(raw.begin(), raw.end());
    // Printed before the first assertion, so that a take that fails leaves its figures in the log
    // as well.
    std::cout << GetParam().name << ": in " << loudness::integrated(in, kRate) << " LUFS, true peak "
              << loudness::truePeak(in) << " dBFS, " << static_cast<double>(raw.size()) / kRate << " s; out "
              << out.loudness << " LUFS, true peak " << out.truePeak << " dBFS, "
              << static_cast<double>(out.samples.size()) / kRate << " s\n";
    // Has to stop the test here: the checks below differ for a refused take and one that was
    // levelled.
    ASSERT_EQ(out.problem, GetParam().problem);
    if (out.problem != LevelledVoice::Problem::None) {
        EXPECT_TRUE(out.samples.empty());
        return;
    }
    std::vector<double> x(out.samples.begin(), out.samples.end());
    // Measured afresh from the returned samples, so the reported figures are not what is relied
    // on.
    EXPECT_NEAR(loudness::integrated(x, kRate), voice_level::kLoudness, 0.5) << "LUFS";
    EXPECT_LE(loudness::truePeak(x), voice_level::kTruePeakLimit) << "dBFS";
    auto heard = [](double v) { return std::abs(v) >= voice_level::kEdgeLevel; };
    // The index of the first sample that reaches the edge level, in seconds. If none does, the
    // search ends at the end and the whole length counts as silence.
    double lead = static_cast<double>(std::find_if(x.begin(), x.end(), heard) - x.begin()) / kRate;
    // The same search from the back: with reverse iterators the distance counts samples from the
    // end.
    double trail = static_cast<double>(std::find_if(x.rbegin(), x.rend(), heard) - x.rbegin()) / kRate;
    EXPECT_LE(lead, voice_level::kMaxEdgeSilence);
    EXPECT_LE(trail, voice_level::kMaxEdgeSilence);
    // The same length is allowed, a longer one is not: levelling may cut samples but not add them.
    EXPECT_LT(out.samples.size(), raw.size() + 1);
    EXPECT_GE(static_cast<double>(out.samples.size()) / kRate, GetParam().keepsAtLeast) << "the voice itself is kept whole";
    EXPECT_DOUBLE_EQ(out.loudness, loudness::integrated(x, kRate));
}

// The tones have no quiet edges, so nearly all must remain: 0.98 of 1 s and 2.98 of 3 s leave 20
// ms for trimming. InRoomHiss and OnlyTheRoom use the same hiss of 0.002: it is accepted around a
// voice and refused alone. AClick has sound, but only 20 ms of it, so its problem is TooShort and
// not Silent.
INSTANTIATE_TEST_SUITE_P(
    Takes, Levelling,
    ::testing::Values(
        Take{"SilencePadded", [] { return joined(joined(silence(1), packagedБА()), silence(1)); }, LevelledVoice::Problem::None, kБАVoice},
        Take{"TooQuiet", [] { return scaled(packagedБА(), 0.03f); }, LevelledVoice::Problem::None, kБАVoice},
        Take{"WhisperedInHiss", [] { return joined(hiss(0.5, 0.0005f), joined(scaled(packagedБА(), 0.05f), hiss(0.5, 0.0005f))); },
             LevelledVoice::Problem::None, kБАVoice},
        Take{"Clipped", [] { return scaled(packagedБА(), 12.0f, true); }, LevelledVoice::Problem::None, kБАVoice},
        Take{"LoudTone", [] { return tone(440, 1, 1.0f); }, LevelledVoice::Problem::None, 0.98},
        Take{"HeldVowelWithNoRoom", [] { return tone(220, 3, 0.05f); }, LevelledVoice::Problem::None, 2.98},
        Take{"InRoomHiss", [] { return joined(hiss(0.5, 0.002f), joined(packagedБА(), hiss(0.5, 0.002f))); }, LevelledVoice::Problem::None, kБАVoice},
        Take{"Empty", [] { return std::vector<float>{}; }, LevelledVoice::Problem::Silent},
        Take{"Silence", [] { return silence(2); }, LevelledVoice::Problem::Silent},
        Take{"OnlyTheRoom", [] { return hiss(2, 0.002f); }, LevelledVoice::Problem::Silent},
        Take{"AClick", [] { return joined(silence(0.5), joined(tone(1000, 0.02, 0.5f), silence(0.5))); }, LevelledVoice::Problem::TooShort}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chitayka
