#include "platform/kit/mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace chitayka {
namespace {

SoundClip constantClip(float level, int frames)
{
    return makeClip("constant", std::vector<float>(static_cast<size_t>(frames), level));
}

std::vector<float> mixFrames(Mixer& mixer, int frames)
{
    std::vector<float> out(static_cast<size_t>(frames), 99.0f);  // stale data must be overwritten
    mixer.mix(out.data(), frames);
    return out;
}

TEST(Mixer, OverlappingOneShotsAddUpWhileBothPlay)
{
    Mixer mixer;
    mixer.play(constantClip(0.2f, 4), 1.0f);
    mixer.play(constantClip(0.3f, 2), 1.0f);
    std::vector<float> out = mixFrames(mixer, 6);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.2f);  // the short clip is over
    EXPECT_FLOAT_EQ(out[3], 0.2f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);  // both over: silence, not what the buffer held
    EXPECT_FLOAT_EQ(out[5], 0.0f);
}

TEST(Mixer, VolumeScalesEachVoiceOnItsOwn)
{
    Mixer mixer;
    mixer.play(constantClip(0.4f, 1), 0.5f);
    mixer.play(constantClip(0.4f, 1), 0.25f);
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.4f * 0.5f + 0.4f * 0.25f);
}

TEST(Mixer, AVoiceCarriesOnAcrossCallsAndEndsWithItsClip)
{
    Mixer mixer;
    std::vector<float> ramp{0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    mixer.play(makeClip("ramp", ramp), 1.0f);
    std::vector<float> first = mixFrames(mixer, 3);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    std::vector<float> second = mixFrames(mixer, 3);
    EXPECT_FLOAT_EQ(first[2], 0.3f);
    EXPECT_FLOAT_EQ(second[0], 0.4f);  // picks up where the last buffer stopped
    EXPECT_FLOAT_EQ(second[1], 0.5f);
    EXPECT_FLOAT_EQ(second[2], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, EmptyClipsAndSilentVolumesAddNoVoice)
{
    Mixer mixer;
    mixer.play(nullptr, 1.0f);
    mixer.play(makeClip("empty", {}), 1.0f);
    mixer.play(constantClip(0.5f, 10), 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, TooManyVoicesCutTheOldest)
{
    Mixer mixer;
    mixer.play(constantClip(0.9f, 100), 1.0f);  // would dominate the sum if it survived
    for (size_t i = 0; i < Mixer::kMaxVoices; ++i) mixer.play(constantClip(0.001f, 100), 1.0f);
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
    EXPECT_NEAR(mixFrames(mixer, 1)[0], 0.001f * static_cast<float>(Mixer::kMaxVoices), 1e-5f);
}

TEST(Mixer, LoudOverlapsAreLimitedBelowFullScaleWithTheirSignKept)
{
    Mixer mixer;
    for (int i = 0; i < 8; ++i) mixer.play(constantClip(0.9f, 1), 1.0f);
    for (int i = 0; i < 8; ++i) mixer.play(constantClip(-0.9f, 2), 1.0f);
    std::vector<float> out = mixFrames(mixer, 2);
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);  // the two sets cancel
    EXPECT_LT(out[1], -0.99f);      // only the negative set remains: 8 × −0.9 squeezed under −1
    EXPECT_GE(out[1], -1.0f);
}

// A clip made at run time may hold anything; the device is given only numbers.
TEST(Mixer, NeverPassesANaNToTheDevice)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Mixer mixer;
    mixer.play(makeClip("broken", {kNaN, kInf, -kInf, 3e38f, 0.0f}), 1.0f);
    mixer.play(constantClip(3e38f, 5), 1.0f);  // with the one before: beyond a float at the fourth sample
    mixer.play(constantClip(0.1f, 5), kNaN);
    mixer.play(constantClip(0.1f, 5), kInf);
    EXPECT_EQ(mixer.voiceCount(), 2u) << "a volume that is no number adds no voice";
    std::vector<float> out = mixFrames(mixer, 5);
    for (float sample : out) EXPECT_TRUE(std::isfinite(sample)) << sample;
    EXPECT_FLOAT_EQ(out[0], 0.0f) << "silence where the sum is no number";
    EXPECT_FLOAT_EQ(out[3], 0.0f);
    EXPECT_GT(out[4], 0.99f) << "a finite sum is limited as ever";
}

TEST(SoftLimit, PassesQuietSamplesAndBendsLoudOnesSmoothly)
{
    for (float quiet : {0.0f, 0.25f, -0.5f, 0.79f})
        EXPECT_FLOAT_EQ(softLimit(quiet), quiet) << quiet;

    // Rising and continuous all the way up, never beyond full scale: no clip, no step to click.
    float previous = softLimit(0.0f);
    for (float x = 0.001f; x < 20.0f; x += 0.001f) {
        float y = softLimit(x);
        ASSERT_GE(y, previous) << x;
        ASSERT_LT(y - previous, 0.0011f) << x;
        ASSERT_LE(y, 1.0f) << x;
        ASSERT_FLOAT_EQ(softLimit(-x), -y) << x;
        previous = y;
    }
}

}  // namespace
}  // namespace chitayka
