// Checks the packaged data under data/: the letter and syllable
// recordings, the effect sounds, the pictures listed in
// tools/pictures.tsv and the font.
//
// The expected recording names are built here from the letter tables and
// the syllable player's table of left-out vowels, not read from the
// folder, so a recording that the game asks for and that is missing is
// caught. The file readers (RIFF/WAV and PNG header) are written here and
// the loudness meter is the game's own (platform/services/loudness.cpp, which
// needs nothing but the standard library), so that the test depends on nothing
// but the files and the one meter that levels a parent's recordings too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/loudness.hpp"

namespace loudness = chitayka::loudness;

#ifndef CHITAYKA_DATA_DIR
#error "CHITAYKA_DATA_DIR must name the data folder"
#endif

namespace {

const std::string kDataDir = CHITAYKA_DATA_DIR;
const std::string kPictureTable = CHITAYKA_DATA_DIR "/../tools/pictures.tsv";

// ---------------------------------------------------------------------------
// Letter tables (lower case, in the game's order) and the rules that turn
// letters into sound names.

// A consonant's index here is its number in the syllable file names.
const std::vector<std::string> kConsonants = {
    "б", "в", "г", "д", "ж", "з", "й", "к", "л", "м", "н",
    "п", "р", "с", "т", "ф", "х", "ц", "ч", "ш", "щ"};

const std::vector<std::string> kVowels = {
    "а", "е", "ё", "и", "о", "у", "ы", "э", "ю", "я"};

// Vowels the syllable player leaves out in consonant-vowel mode; every
// other consonant is spoken with all ten vowels.
const std::map<std::string, std::vector<std::string>> kLeftOutConsonantVowel = {
    {"ж", {"ы", "э", "ю", "я"}},
    {"х", {"ы", "э", "ю", "я"}},
    {"ч", {"ы", "э", "ю", "я"}},
    {"ш", {"ы", "э", "ю", "я"}},
    {"щ", {"ы", "э", "ю", "я"}},
    {"ц", {"ё", "э", "ю", "я"}},
    {"й", {"ё", "и", "у", "ы", "э", "ю", "я"}},
};

// Signs that the on-screen keyboard can type; they are read by name.
const std::vector<std::string> kSigns = {"ь", "ъ"};

const std::string kAlphabet = "Sounds/LetterSounds/alphabet/";
const std::string kSyllables = "Sounds/LetterSounds/ConsonantVowelRus/";

// ё is written "ее" in every sound name.
std::string vowelSoundName(const std::string& vowel) {
    return vowel == "ё" ? "ее" : vowel;
}

bool leftOut(const std::string& consonant, const std::string& vowel) {
    auto it = kLeftOutConsonantVowel.find(consonant);
    if (it == kLeftOutConsonantVowel.end()) return false;
    return std::find(it->second.begin(), it->second.end(), vowel) != it->second.end();
}

// Every recording the letter sound lookups can ask for, relative to data/
// and without ".wav".
std::vector<std::string> expectedRecordings() {
    std::vector<std::string> names;
    // Consonants pressed on the board, dragged or typed (й as "й" on the
    // board, as "ии" when typed or dragged) and the consonant half of a
    // vowel-consonant syllable.
    for (const auto& c : kConsonants) names.push_back(kAlphabet + c);
    names.push_back(kAlphabet + "ии");
    for (const auto& s : kSigns) names.push_back(kAlphabet + s);
    for (const auto& v : kVowels) {
        const std::string n = vowelSoundName(v);
        names.push_back(kAlphabet + n);                 // lower-case letter, vowel half
        names.push_back(kAlphabet + "vowels/" + n);     // upper-case letter
        names.push_back(kAlphabet + "6/6_" + n);        // vowel + й
    }
    for (std::size_t i = 0; i < kConsonants.size(); ++i) {
        for (const auto& v : kVowels) {
            if (leftOut(kConsonants[i], v)) continue;
            names.push_back(kSyllables + std::to_string(i) + "_" + vowelSoundName(v));
        }
    }
    return names;
}

// The recordings in families that sound alike, each with the lengths its
// sounds may have. Together they hold every name of expectedRecordings().
struct Family {
    std::string what;
    std::vector<std::string> names;
    double minSeconds;
    double maxSeconds;  // exclusive
};

// Stops and affricates cannot be held: alone they are their release with
// a trace of the vowel after it, so that a closed syllable joins into one.
const std::set<std::string> kStops = {"б", "г", "д", "к", "п", "т", "ц", "ч"};

std::vector<Family> recordingFamilies() {
    Family syllables{"consonant-vowel syllables", {}, 0.25, 1.0};
    Family vowels{"short vowels", {}, 0.25, 0.8};
    Family slowVowels{"slow vowels", {}, 0.40, 0.9};
    Family vowelsWithJ{"vowel + й", {}, 0.25, 1.0};
    Family held{"held consonants", {}, 0.40, 0.6};
    Family stops{"stops and affricates", {}, 0.04, 0.25};
    Family signs{"sign names", {}, 0.5, 2.0};
    for (const auto& c : kConsonants) (kStops.count(c) ? stops : held).names.push_back(kAlphabet + c);
    held.names.push_back(kAlphabet + "ии");
    for (const auto& s : kSigns) signs.names.push_back(kAlphabet + s);
    for (const auto& v : kVowels) {
        const std::string n = vowelSoundName(v);
        vowels.names.push_back(kAlphabet + n);
        slowVowels.names.push_back(kAlphabet + "vowels/" + n);
        vowelsWithJ.names.push_back(kAlphabet + "6/6_" + n);
    }
    for (std::size_t i = 0; i < kConsonants.size(); ++i)
        for (const auto& v : kVowels)
            if (!leftOut(kConsonants[i], v))
                syllables.names.push_back(kSyllables + std::to_string(i) + "_" + vowelSoundName(v));
    return {syllables, vowels, slowVowels, vowelsWithJ, held, stops, signs};
}

const std::vector<std::string> kEffects = {"click", "tile", "right", "wrong", "train"};

// Set number of the syllable player's pictures for consonant index p;
// Й (6) has no set.
std::optional<int> pictureSet(int p) {
    if (p >= 0 && p <= 5) return p + 1;
    if (p >= 7 && p <= 20) return p;
    return std::nullopt;
}

constexpr int kSlotsPerSet = 3;

// ---------------------------------------------------------------------------
// File readers.

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t le32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t le16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
std::uint32_t be32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

struct Wav {
    int format = 0;  // 1 = PCM
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;  // as stored, interleaved

    double seconds() const {
        return channels && rate ? double(samples.size()) / channels / rate : 0.0;
    }
    int peak() const {
        int p = 0;
        for (auto s : samples) p = std::max(p, std::abs(int(s)));
        return p;
    }
};

// Reads a RIFF/WAVE file: the "fmt " chunk and the 16-bit samples of the
// "data" chunk; other chunks are skipped. Returns an error text on failure.
std::optional<Wav> readWav(const std::string& path, std::string& error) {
    auto bytes = readFile(path);
    if (!bytes) { error = "cannot open"; return std::nullopt; }
    const std::string& b = *bytes;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Wav wav;
    bool haveFmt = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) { error = "chunk '" + id + "' runs past the end"; return std::nullopt; }
        if (id == "fmt ") {
            if (size < 16) { error = "short fmt chunk"; return std::nullopt; }
            wav.format = le16(b, body);
            wav.channels = le16(b, body + 2);
            wav.rate = int(le32(b, body + 4));
            wav.bits = le16(b, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = std::int16_t(le16(b, body + 2 * i));
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even length
    }
    if (!haveFmt || !haveData) { error = "no fmt or no data chunk"; return std::nullopt; }
    return wav;
}

struct PngSize { std::uint32_t width, height; };

// Reads the width and height from a PNG's IHDR chunk.
std::optional<PngSize> readPngSize(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) { error = "cannot open"; return std::nullopt; }
    std::string b(24, '\0');
    in.read(b.data(), 24);
    if (in.gcount() != 24) { error = "too short for a PNG"; return std::nullopt; }
    if (b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) { error = "no PNG signature"; return std::nullopt; }
    if (b.compare(12, 4, "IHDR") != 0) { error = "first chunk is not IHDR"; return std::nullopt; }
    return PngSize{be32(b, 16), be32(b, 20)};
}

// First character of a UTF-8 text.
std::string firstLetter(const std::string& s) {
    if (s.empty()) return {};
    const auto lead = std::uint8_t(s[0]);
    const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return s.substr(0, len);
}

// ---------------------------------------------------------------------------
// The picture table.

struct PictureRow {
    int line;
    std::string picture;  // under data/, without ".png"
    std::string emoji;
    std::string set;      // "n_i" or empty
};

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

std::vector<PictureRow> readPictureTable() {
    std::vector<PictureRow> rows;
    std::ifstream in(kPictureTable);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line.rfind("picture\t", 0) == 0) continue;
        auto cells = splitTabs(line);
        cells.resize(std::max<std::size_t>(cells.size(), 3));
        rows.push_back({number, cells[0], cells[1], cells[2]});
    }
    return rows;
}

// ---------------------------------------------------------------------------
// Checks on one file.

struct SoundLimits {
    double minSeconds;
    double maxSeconds;  // exclusive
};

constexpr int kPeakThreshold = 3277;  // 10 % of full scale: clearly audible

::testing::AssertionResult isGoodSound(const std::string& name, const SoundLimits& limits) {
    std::string error;
    auto wav = readWav(kDataDir + "/" + name + ".wav", error);
    if (!wav) return ::testing::AssertionFailure() << name << ".wav: " << error;
    auto fail = [&] { return ::testing::AssertionFailure() << name << ".wav: "; };
    if (wav->format != 1) return fail() << "format " << wav->format << ", want PCM (1)";
    if (wav->channels != 1) return fail() << wav->channels << " channels, want mono";
    if (wav->rate != 44100) return fail() << wav->rate << " Hz, want 44100";
    if (wav->bits != 16) return fail() << wav->bits << " bits, want 16";
    const double s = wav->seconds();
    if (s < limits.minSeconds || s >= limits.maxSeconds)
        return fail() << s << " s, want " << limits.minSeconds << " to " << limits.maxSeconds;
    if (wav->peak() < kPeakThreshold) return fail() << "peak " << wav->peak() << " is too quiet";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult isPicture(const std::string& name) {
    std::string error;
    auto size = readPngSize(kDataDir + "/" + name + ".png", error);
    if (!size) return ::testing::AssertionFailure() << name << ".png: " << error;
    if (size->width != 256 || size->height != 256)
        return ::testing::AssertionFailure()
               << name << ".png is " << size->width << " x " << size->height << ", want 256 x 256";
    return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------
// Recordings.

TEST(LetterRecordingNames, FollowTheLookupRules) {
    const auto names = expectedRecordings();
    const std::set<std::string> all(names.begin(), names.end());
    EXPECT_EQ(all.size(), names.size()) << "a name is built twice";

    // 21 consonants, "ии", 2 signs, 3 x 10 vowel names, and the
    // consonant-vowel pairs: 14 consonants x 10, 5 x 6 (ж х ч ш щ),
    // 6 for ц and 3 for й.
    EXPECT_EQ(names.size(), 21u + 1 + 2 + 30 + (140 + 30 + 6 + 3));

    struct Case { const char* name; bool expected; };
    const Case cases[] = {
        {"Sounds/LetterSounds/ConsonantVowelRus/0_а", true},    // БА
        {"Sounds/LetterSounds/ConsonantVowelRus/6_о", true},    // ЙО
        {"Sounds/LetterSounds/ConsonantVowelRus/7_а", true},    // К is 7, after Й
        {"Sounds/LetterSounds/ConsonantVowelRus/20_ее", true},  // ЩЁ
        {"Sounds/LetterSounds/ConsonantVowelRus/17_ы", true},   // ЦЫ
        {"Sounds/LetterSounds/ConsonantVowelRus/0_ее", true},   // БЁ: Б leaves out Е, Ё only in mode 1
        {"Sounds/LetterSounds/ConsonantVowelRus/6_и", false},   // Й is said with А Е О only
        {"Sounds/LetterSounds/ConsonantVowelRus/17_ее", false}, // ЦЁ is left out
        {"Sounds/LetterSounds/ConsonantVowelRus/19_ы", false},  // ШЫ is left out
        {"Sounds/LetterSounds/ConsonantVowelRus/0_ё", false},   // ё is always "ее"
        {"Sounds/LetterSounds/alphabet/й", true},               // board
        {"Sounds/LetterSounds/alphabet/ии", true},              // typed or dragged
        {"Sounds/LetterSounds/alphabet/б", true},
        {"Sounds/LetterSounds/alphabet/ее", true},
        {"Sounds/LetterSounds/alphabet/vowels/ее", true},
        {"Sounds/LetterSounds/alphabet/vowels/б", false},       // only vowels there
        {"Sounds/LetterSounds/alphabet/6/6_а", true},           // АЙ
        {"Sounds/LetterSounds/alphabet/6/6_ее", true},          // ЁЙ
    };
    for (const auto& c : cases)
        EXPECT_EQ(all.count(c.name) == 1, c.expected) << c.name;
}

TEST(LetterRecordings, FamiliesHoldEveryNameOnce) {
    std::vector<std::string> inFamilies;
    for (const auto& family : recordingFamilies())
        inFamilies.insert(inFamilies.end(), family.names.begin(), family.names.end());
    auto expected = expectedRecordings();
    std::sort(inFamilies.begin(), inFamilies.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(inFamilies, expected);
}

TEST(LetterRecordings, EveryNameIsAGoodRecording) {
    for (const auto& family : recordingFamilies()) {
        SCOPED_TRACE(family.what);
        for (const auto& name : family.names)
            EXPECT_TRUE(isGoodSound(name, {family.minSeconds, family.maxSeconds}));
    }
}

// The recordings are trimmed: speech starts and ends within a few
// milliseconds of the file's edges (a vowel-consonant syllable is two
// recordings played back to back, so a gap would be heard).
TEST(LetterRecordings, AreTrimmed) {
    constexpr int kSoundLevel = 328;       // 1 % of full scale
    constexpr double kMaxEdge = 0.05;      // seconds
    for (const auto& name : expectedRecordings()) {
        std::string error;
        auto wav = readWav(kDataDir + "/" + name + ".wav", error);
        if (!wav) continue;  // reported by EveryNameIsAGoodRecording
        const auto& s = wav->samples;
        auto loud = [&](std::int16_t v) { return std::abs(int(v)) >= kSoundLevel; };
        const auto first = std::find_if(s.begin(), s.end(), loud);
        const auto last = std::find_if(s.rbegin(), s.rend(), loud);
        ASSERT_NE(first, s.end()) << name;
        EXPECT_LT(double(first - s.begin()) / wav->rate, kMaxEdge) << name << ": silence at the start";
        EXPECT_LT(double(last - s.rbegin()) / wav->rate, kMaxEdge) << name << ": silence at the end";
    }
}

// ---------------------------------------------------------------------------
// Levels: what a child hears one after another must sound equally loud, by
// perceived (K-weighted) loudness, not by RMS: a hiss of с or ш has its
// energy where the ear is most sensitive and would stand out. An effect may
// differ a little from the voice, never drown it. Speech starts and ends
// at the file's edges, so that two recordings played back to back join.

constexpr double kVoiceLoudness = -20.0;  // LUFS, as tools/make-sounds.sh levels
constexpr double kVoiceSpread = 1.0;      // LU either side
constexpr double kEffectsFromVoice = 3.0; // LU
constexpr double kTruePeakLimit = -1.0;   // dBFS
constexpr double kMaxSilence = 0.010;     // seconds at either end
constexpr double kSilenceLevel = 0.01;    // of full scale

struct Level {
    double lufs = 0, truePeak = 0, lead = 0, trail = 0;
};

std::optional<Level> measureLevel(const std::string& name) {
    std::string error;
    auto wav = readWav(kDataDir + "/" + name + ".wav", error);
    if (!wav || wav->samples.empty()) return std::nullopt;
    std::vector<double> x(wav->samples.size());
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = wav->samples[i] / 32768.0;
    auto sounding = [](double v) { return std::abs(v) >= kSilenceLevel; };
    const auto first = std::find_if(x.begin(), x.end(), sounding);
    const auto last = std::find_if(x.rbegin(), x.rend(), sounding);
    Level level;
    level.lufs = loudness::integrated(x, wav->rate);
    level.truePeak = loudness::truePeak(x);
    level.lead = double(first - x.begin()) / wav->rate;
    level.trail = double(last - x.rbegin()) / wav->rate;
    return level;
}

TEST(SoundLevels, VoiceAtOneLoudnessAndEffectsCloseToIt) {
    auto families = recordingFamilies();
    Family effects{"effects", {}, 0, 0};
    for (const auto& e : kEffects) effects.names.push_back("Sounds/Effects/" + e);
    families.push_back(effects);

    double voiceSum = 0;
    int voiceCount = 0;
    for (const auto& family : families) {
        SCOPED_TRACE(family.what);
        const bool isVoice = family.what != "effects";
        for (const auto& name : family.names) {
            const auto level = measureLevel(name);
            if (!level) continue;  // reported by EveryNameIsAGoodRecording
            if (isVoice) {
                voiceSum += level->lufs;
                ++voiceCount;
                EXPECT_NEAR(level->lufs, kVoiceLoudness, kVoiceSpread) << name << ": loudness, LUFS";
            } else {
                ASSERT_GT(voiceCount, 0);
                EXPECT_NEAR(level->lufs, voiceSum / voiceCount, kEffectsFromVoice) << name << ": loudness, LUFS";
            }
            EXPECT_LE(level->truePeak, kTruePeakLimit) << name << ": true peak, dBFS";
            EXPECT_LE(level->lead, kMaxSilence) << name << ": silence at the start, s";
            EXPECT_LE(level->trail, kMaxSilence) << name << ": silence at the end, s";
        }
    }
}

// The meter itself, on sounds whose loudness is known: BS.1770's own
// reference, a 997 Hz sine at -20 dBFS, reads -23 LUFS (a sine's mean
// square is half its peak's, and the K filter leaves 1 kHz as it is);
// the gates drop silence; a short click is measured as one block.
TEST(SoundLevels, MeterReadsKnownSounds) {
    auto sine = [](double dbfs, double hz, int rate, double seconds) {
        std::vector<double> x(std::size_t(seconds * rate));
        const double a = std::pow(10.0, dbfs / 20);
        for (std::size_t i = 0; i < x.size(); ++i) x[i] = a * std::sin(2 * std::numbers::pi * hz * double(i) / rate);
        return x;
    };
    EXPECT_NEAR(loudness::integrated(sine(-20, 997, 48000, 2.0), 48000), -23.0, 0.1);
    EXPECT_NEAR(loudness::integrated(sine(-20, 997, 44100, 2.0), 44100), -23.0, 0.1);
    // Silence after the tone is gated away: only the blocks that straddle
    // its end pull it down a little, where a plain mean would read -27.8.
    auto withSilence = sine(-20, 997, 44100, 1.0);
    withSilence.resize(withSilence.size() * 3, 0.0);
    EXPECT_NEAR(loudness::integrated(withSilence, 44100), -23.0, 1.0);
    // A 50 ms click: one block over all of it.
    EXPECT_NEAR(loudness::integrated(sine(-20, 997, 44100, 0.05), 44100), -23.0, 0.2);
    EXPECT_EQ(loudness::integrated(std::vector<double>(44100, 0.0), 44100), -1000);

    // A sine at a quarter of the rate, sampled off its crests: the samples
    // peak 3 dB under the true peak, which the four-times upsampling finds.
    std::vector<double> offCrest(4410);
    for (std::size_t i = 0; i < offCrest.size(); ++i)
        offCrest[i] = 0.5 * std::sin(std::numbers::pi / 2 * double(i) + std::numbers::pi / 4);
    EXPECT_NEAR(loudness::truePeak(offCrest), 20 * std::log10(0.5), 0.1);
}

// ---------------------------------------------------------------------------
// Effects.

TEST(EffectSounds, ExistAndAreShort) {
    const SoundLimits limits{0.01, 0.6};
    for (const char* name : {"click", "tile", "right", "wrong", "train"})
        EXPECT_TRUE(isGoodSound(std::string("Sounds/Effects/") + name, limits));
}

// ---------------------------------------------------------------------------
// Pictures.

// One Twemoji file name (code points in hex joined by "-"), or several
// joined by "+", each perhaps placed with "@x,y,size".
bool isEmojiColumn(const std::string& emoji) {
    static const std::regex part(
        R"([0-9a-f]+(-[0-9a-f]+)*(@-?[0-9]+(\.[0-9]+)?,-?[0-9]+(\.[0-9]+)?,[0-9]+(\.[0-9]+)?)?)");
    std::istringstream parts(emoji);
    std::string one;
    int count = 0;
    while (std::getline(parts, one, '+')) {
        if (!std::regex_match(one, part)) return false;
        ++count;
    }
    return count > 0 && emoji.back() != '+';
}

TEST(PictureTable, EmojiColumnsAreReadAsMakePicturesReadsThem) {
    for (const char* good : {"1f436", "1f9d1-200d-1f3a8", "1f95b+1f42e", "1f9fa@2,12,32+1f436@9,3,18",
                             "1f415@-2,0,40"})
        EXPECT_TRUE(isEmojiColumn(good)) << good;
    for (const char* bad : {"", "1F436", "1f436+", "+1f436", "1f436++1f42e", "1f436@1,2", "1f436@a,b,c",
                            "1f436 1f42e", "dog"})
        EXPECT_FALSE(isEmojiColumn(bad)) << bad;
}

TEST(PictureTable, IsWellFormed) {
    const auto rows = readPictureTable();
    ASSERT_FALSE(rows.empty()) << "cannot read " << kPictureTable;
    std::set<std::string> pictures, sets;
    for (const auto& row : rows) {
        SCOPED_TRACE("pictures.tsv line " + std::to_string(row.line));
        EXPECT_TRUE(row.picture.rfind("ImagesLetter/", 0) == 0 || row.picture.rfind("UI/", 0) == 0)
            << row.picture;
        EXPECT_TRUE(pictures.insert(row.picture).second) << "picture twice: " << row.picture;
        EXPECT_TRUE(isEmojiColumn(row.emoji)) << "emoji " << row.emoji;
        if (!row.set.empty()) {
            EXPECT_TRUE(sets.insert(row.set).second) << "set slot twice: " << row.set;
            EXPECT_EQ(row.picture.rfind("ImagesLetter/", 0), 0u) << "set picture outside ImagesLetter/";
        }
    }
}

TEST(Pictures, EveryRowIsRendered) {
    const auto rows = readPictureTable();
    ASSERT_FALSE(rows.empty()) << "cannot read " << kPictureTable;
    for (const auto& row : rows) {
        EXPECT_TRUE(isPicture(row.picture));
        if (!row.set.empty()) {
            const std::string slot = "ImagesLetter/" + row.set;
            EXPECT_TRUE(isPicture(slot));
            const bool same = readFile(kDataDir + "/" + slot + ".png") ==
                              readFile(kDataDir + "/" + row.picture + ".png");
            EXPECT_TRUE(same) << slot << ".png differs from " << row.picture << ".png";
        }
    }
}

// A picture whose row was dropped or renamed would stay packaged, made by
// nothing and perhaps still showing an old word.
TEST(Pictures, EveryPictureFileIsMadeFromARow) {
    std::set<std::string> made;
    for (const auto& row : readPictureTable()) {
        made.insert(row.picture);
        if (!row.set.empty()) made.insert("ImagesLetter/" + row.set);
    }
    ASSERT_FALSE(made.empty()) << "cannot read " << kPictureTable;
    for (const char* folder : {"ImagesLetter", "UI"}) {
        for (const auto& entry : std::filesystem::directory_iterator(kDataDir + "/" + folder)) {
            const auto path = entry.path();
            if (path.extension() != ".png") continue;
            const std::string name = std::string(folder) + "/" + path.stem().string();
            EXPECT_EQ(made.count(name), 1u) << name << ".png is made by no row of pictures.tsv";
        }
    }
}

TEST(Pictures, SyllableSetsAreFullAndShowTheirConsonant) {
    EXPECT_EQ(pictureSet(0), 1);   // Б
    EXPECT_EQ(pictureSet(5), 6);   // З
    EXPECT_EQ(pictureSet(6), std::nullopt);  // Й
    EXPECT_EQ(pictureSet(7), 7);   // К
    EXPECT_EQ(pictureSet(20), 20); // Щ

    std::map<std::string, std::string> wordOfSlot;  // "n_i" -> word
    for (const auto& row : readPictureTable())
        if (!row.set.empty()) wordOfSlot[row.set] = row.picture.substr(std::string("ImagesLetter/").size());

    int sets = 0;
    for (int p = 0; p < int(kConsonants.size()); ++p) {
        const auto n = pictureSet(p);
        if (!n) continue;
        ++sets;
        for (int i = 0; i < kSlotsPerSet; ++i) {
            const std::string slot = std::to_string(*n) + "_" + std::to_string(i);
            auto it = wordOfSlot.find(slot);
            if (it == wordOfSlot.end()) {
                ADD_FAILURE() << "set slot " << slot << " (" << kConsonants[p] << ") has no picture";
                continue;
            }
            EXPECT_EQ(firstLetter(it->second), kConsonants[p])
                << "slot " << slot << " shows \"" << it->second << "\"";
            EXPECT_TRUE(isPicture("ImagesLetter/" + slot));
        }
    }
    EXPECT_EQ(sets, 20);
    EXPECT_EQ(wordOfSlot.size(), std::size_t(sets * kSlotsPerSet)) << "slots outside the sets";
}

// Pictures the menu and the screens' buttons are drawn with.
TEST(Pictures, MenuAndButtonPicturesArePresent) {
    const std::set<std::string> listed = [] {
        std::set<std::string> s;
        for (const auto& row : readPictureTable()) s.insert(row.picture);
        return s;
    }();
    for (const char* name : {
             "ImagesLetter/паровоз", "ImagesLetter/вагон", "ImagesLetter/солнце", "ImagesLetter/такси",
             "UI/back", "UI/play", "UI/pause", "UI/next", "UI/info", "UI/star", "UI/games",
             "UI/exit", "UI/check", "UI/revert", "UI/sound_on", "UI/sound_off", "UI/letters",
             "UI/puzzle"}) {
        EXPECT_EQ(listed.count(name), 1u) << name << " is not in pictures.tsv";
        EXPECT_TRUE(isPicture(name));
    }
}

// ---------------------------------------------------------------------------
// Font and licences.

TEST(Packaging, FontAndLicencesArePresent) {
    const auto font = readFile(kDataDir + "/fonts/Andika-Regular.ttf");
    ASSERT_TRUE(font.has_value()) << "fonts/Andika-Regular.ttf is missing";
    ASSERT_GE(font->size(), 4u);
    EXPECT_EQ(font->substr(0, 4), std::string("\x00\x01\x00\x00", 4)) << "not a TrueType font";

    for (const char* name : {"licenses/Andika-OFL.txt", "licenses/Twemoji-CC-BY-4.0.txt",
                             "licenses/espeak-ng.txt", "licenses/festvox-ru.txt", "CREDITS.md"}) {
        const auto text = readFile(kDataDir + "/" + name);
        EXPECT_TRUE(text && !text->empty()) << name << " is missing or empty";
    }
}

}  // namespace
