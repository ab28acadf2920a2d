#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/random.hpp"
#include "platform/services/resources.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

void putLE(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 16-bit PCM WAV of interleaved frames.
std::string wav16(int channels, int rate, const std::vector<int16_t>& samples)
{
    std::string data;
    for (int16_t s : samples) putLE(data, static_cast<uint16_t>(s), 2);
    std::string out = "RIFF";
    putLE(out, static_cast<uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    putLE(out, 16, 4);
    putLE(out, 1, 2);
    putLE(out, static_cast<uint32_t>(channels), 2);
    putLE(out, static_cast<uint32_t>(rate), 4);
    putLE(out, static_cast<uint32_t>(rate * channels * 2), 4);
    putLE(out, static_cast<uint32_t>(channels * 2), 2);
    putLE(out, 16, 2);
    out += "data";
    putLE(out, static_cast<uint32_t>(data.size()), 4);
    return out + data;
}

TEST(Wav, StereoIsMixedToMonoAndOtherRatesBecome44100)
{
    SoundClip clip = decodeWav("x", wav16(2, 22050, {16384, 0, 16384, 0, -16384, -16384}));
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->samples.size(), 6u) << "three frames at 22050 Hz are six at 44100 Hz";
    EXPECT_FLOAT_EQ(clip->samples[0], 0.25f);
    EXPECT_FLOAT_EQ(clip->samples.back(), -0.5f);
}

TEST(Wav, BrokenFilesGiveNoClip)
{
    for (const std::string& bytes : {std::string(), std::string("RIFF1234WAVE"), std::string("not a wav file at all"),
                                     wav16(1, 0, {1, 2, 3})})
        EXPECT_FALSE(decodeWav("x", bytes));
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
        ASSERT_LT(n, 3);
        ASSERT_EQ(n, b.range(0, 3));
        float f = a.value(0.5f, 1.0f);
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
    EXPECT_EQ(hsvToRgb(0.5f, 0, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    Random random(1);
    Color c = random.colorHSV(0, 1, 0.5f, 0.5f, 1, 1);
    EXPECT_FLOAT_EQ(std::max({c.r, c.g, c.b}), 1.0f);
    EXPECT_FLOAT_EQ(std::min({c.r, c.g, c.b}), 0.5f);
}

}  // namespace
}  // namespace chitayka
