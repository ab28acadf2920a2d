/*
 * Tests WAV decoding, the lookup of packaged pictures and sounds, and the random numbers and
 * colours. The WAV tests build their files in memory: one helper per sample format packs the
 * samples into bytes, and a shared one puts the header in front, so a test can vary rate, channels
 * and values freely. Whatever the input, a decoded clip is expected to be mono at 44100 Hz. The
 * lookup tests need a running engine from the fixture, while the others call their functions
 * directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/random.hpp"
#include "platform/services/resources.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

// Writes the lowest byte first, as WAV requires: 44100 is 0xAC44, so two bytes come out as 44 AC.
// Bits above the requested bytes are dropped.
void putLE(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A WAV file of raw interleaved sample bytes: tag 1 is integer PCM, 3 is float.
std::string wavOf(int tag, int bits, int channels, uint32_t rate, const std::string& data)
{
    std::string out = "RIFF";
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, plus the samples.
    putLE(out, static_cast<uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    putLE(out, 16, 4);
    putLE(out, static_cast<uint32_t>(tag), 2);
    putLE(out, static_cast<uint32_t>(channels), 2);
    putLE(out, rate, 4);
    // Bytes per second: 22050 Hz in 16-bit stereo gives 22050 * 4 = 88200. For the huge rates
    // tested below the unsigned product simply wraps.
    putLE(out, rate * static_cast<uint32_t>(channels * bits / 8), 4);
    putLE(out, static_cast<uint32_t>(channels * bits / 8), 2);
    putLE(out, static_cast<uint32_t>(bits), 2);
    out += "data";
    putLE(out, static_cast<uint32_t>(data.size()), 4);
    return out + data;
}

// A 16-bit PCM WAV of interleaved frames.
std::string wav16(int channels, uint32_t rate, const std::vector<int16_t>& samples)
{
    std::string data;
    // The cast keeps the two's complement bits, so -16384 becomes 0xC000 and is written as 00 C0.
    for (int16_t s : samples) putLE(data, static_cast<uint16_t>(s), 2);
    return wavOf(1, 16, channels, rate, data);
}

// A 32-bit float WAV of interleaved frames.
std::string wavFloat(int channels, uint32_t rate, const std::vector<float>& samples)
{
    std::string data;
    for (float s : samples) {
        uint32_t bits = 0;
        std::memcpy(&bits, &s, sizeof bits);
        putLE(data, bits, 4);
    }
    return wavOf(3, 32, channels, rate, data);
}

TEST(Wav, StereoIsMixedToMonoAndOtherRatesBecome44100)
{
    // 16384 is 0.5 of full scale, and averaged with the silent right channel it gives 0.25. The
    // last frame has -0.5 on both sides and stays -0.5.
    SoundClip clip = decodeWav("x", wav16(2, 22050, {16384, 0, 16384, 0, -16384, -16384}));
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->samples.size(), 6u) << "three frames at 22050 Hz are six at 44100 Hz";
    EXPECT_FLOAT_EQ(clip->samples[0], 0.25f);
    EXPECT_FLOAT_EQ(clip->samples.back(), -0.5f);
}

TEST(Wav, BrokenFilesGiveNoClip)
{
    // The last file is well formed apart from its rate of 0, which could not be resampled from.
    for (const std::string& bytes : {std::string(), std::string("RIFF1234WAVE"), std::string("not a wav file at all"),
                                     wav16(1, 0, {1, 2, 3})})
        EXPECT_FALSE(decodeWav("x", bytes));
}

// A rate of 1 Hz would make a clip 44,100 times the file; only real recording rates are read.
TEST(Wav, RatesOutsideTheRealOnesGiveNoClip)
{
    // The values just outside the limits come first; the last two would turn negative if the rate
    // were read as a signed 32-bit number.
    for (uint32_t rate : {1u, 7999u, 192001u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
        EXPECT_FALSE(decodeWav("x", wav16(1, rate, {1, 2, 3}))) << rate << " Hz";
    // Both limits are themselves accepted.
    for (uint32_t rate : {8000u, 192000u}) EXPECT_TRUE(decodeWav("x", wav16(1, rate, {1, 2, 3}))) << rate << " Hz";
}

TEST(Wav, NotANumberAndInfinityAreSilence)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::string file;
        std::vector<float> heard;
    };
    // In the stereo case the NaN counts as 0 before mixing, so (0 + 0.5) / 2 gives 0.25 and the
    // good channel survives. In the last, 3e38 + 3e38 exceeds the largest float, about 3.4e38, and
    // the two frames at 22050 Hz become four silent samples.
    const Case cases[] = {
        {"mono", wavFloat(1, 44100, {kNaN, 0.5f, kInf, -kInf}), {0, 0.5f, 0, 0}},
        {"beside a good channel", wavFloat(2, 44100, {kNaN, 0.5f}), {0.25f}},
        // Finite, but their sum and the resampler's steps overflow.
        {"too loud to add up", wavFloat(2, 22050, {3e38f, 3e38f, -3e38f, -3e38f}), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SoundClip clip = decodeWav("x", c.file);
        ASSERT_TRUE(clip) << c.name;
        // NaN equals nothing, not even itself, so one left in the clip fails this comparison.
        EXPECT_EQ(clip->samples, c.heard) << c.name;
    }
}

class PackagedResources : public testing::EngineFixture {};

TEST_F(PackagedResources, AreFoundByTheGamesPathsAndAMissingOneIsEmpty)
{
    Resources& resources = engine->resources();
    EXPECT_TRUE(resources.picture("ImagesLetter/кот"));
    EXPECT_FALSE(resources.picture("ImagesLetter/нет-такого"));
    SoundClip letter = resources.sound("Sounds/LetterSounds/alphabet/б");
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->name, "Sounds/LetterSounds/alphabet/б");
    EXPECT_GT(letter->seconds(), 0.05f);
    EXPECT_FALSE(resources.sound("Sounds/LetterSounds/alphabet/nothing"));
    EXPECT_FALSE(resources.sound("../../etc/passwd")) << "nothing outside the data folder";
}

TEST(RandomNumbers, StayInTheirRangesAndRepeatForOneSeed)
{
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int n = a.range(0, 3);
        ASSERT_GE(n, 0);
        // The whole-number range leaves out its upper end, while the float range below may reach
        // it.
        ASSERT_LT(n, 3);
        ASSERT_EQ(n, b.range(0, 3));
        float f = a.value(0.5f, 1.0f);
        // The result is dropped on purpose: b must make the same draws as a, or the next round
        // would compare different places in the sequence.
        b.value(0.5f, 1.0f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its lower end";
}

TEST(RandomNumbers, HsvColours)
{
    EXPECT_EQ(hsvToRgb(0, 1, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(hsvToRgb(1.0f / 3, 1, 1), (Color{0, 1, 0, 1}));
    // With no saturation the hue has no effect, and the value alone sets the grey.
    EXPECT_EQ(hsvToRgb(0.5f, 0, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    Random random(1);
    // The hue is left free while saturation is fixed at 0.5 and value at 1. The largest channel
    // equals the value, 1, and the smallest is 1 * (1 - 0.5) = 0.5, so the checks hold for
    // whatever hue is drawn.
    Color c = random.colorHSV(0, 1, 0.5f, 0.5f, 1, 1);
    EXPECT_FLOAT_EQ(std::max({c.r, c.g, c.b}), 1.0f);
    EXPECT_FLOAT_EQ(std::min({c.r, c.g, c.b}), 0.5f);
}

}  // namespace
}  // namespace chitayka
