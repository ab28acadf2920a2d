#include "platform/services/voice_levelling.hpp"

#include <algorithm>
#include <cmath>

#include "platform/services/loudness.hpp"
#include "platform/services/sound_clip.hpp"

namespace chitayka {

namespace {

constexpr int kRate = ClipData::kSampleRate;
constexpr size_t kFrame = kRate / 100;  // 10 ms
// The room is the take's quietest frame: a voice stands well above it, and its
// edges are where it sinks to the room or 30 dB under its loudest frame, whichever
// is higher. Judged against the take's own room, a quiet voice keeps its whole
// length. A take that never rises from its room is no voice unless it is loud
// (a vowel held from the press to the release has no room in it).
constexpr double kDigitalSilence = 0.0003;  // about -70 dBFS, RMS of a frame
constexpr double kLoudWithoutRoom = 0.01;   // about -40 dBFS
constexpr double kVoiceAboveRoom = 4;       // +12 dB
constexpr double kEdgeAboveRoom = 2;        // +6 dB
constexpr double kBelowLoudest = 0.0316;    // -30 dB
constexpr double kShortest = 0.06;  // seconds: the shortest stop a parent says is longer
constexpr double kFadeSeconds = 0.003;  // no click where the trim cut
// The limiter looks this far ahead and lets go this slowly, so that it bends a peak without a crackle.
constexpr double kLookAhead = 0.002;
constexpr double kRelease = 0.05;

double dbToGain(double db) { return std::pow(10.0, db / 20); }

std::vector<double> withoutOffset(const std::vector<float>& raw)
{
    double mean = 0;
    for (float x : raw) mean += x;
    mean /= static_cast<double>(std::max<size_t>(raw.size(), 1));
    std::vector<double> out(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) out[i] = raw[i] - mean;
    return out;
}

std::vector<double> frameLevels(const std::vector<double>& x)
{
    std::vector<double> levels;
    for (size_t at = 0; at < x.size(); at += kFrame) {
        size_t end = std::min(x.size(), at + kFrame);
        double sum = 0;
        for (size_t i = at; i < end; ++i) sum += x[i] * x[i];
        levels.push_back(std::sqrt(sum / static_cast<double>(end - at)));
    }
    return levels;
}

// The first and one past the last frame of the voice; empty when none stands above the room.
std::pair<size_t, size_t> voicedFrames(const std::vector<double>& levels)
{
    if (levels.empty()) return {0, 0};
    auto [quietest, loudestAt] = std::minmax_element(levels.begin(), levels.end());
    double room = *quietest, loudest = *loudestAt;
    bool standsOut = loudest >= room * kVoiceAboveRoom || loudest >= kLoudWithoutRoom;
    if (loudest < kDigitalSilence || !standsOut) return {0, 0};
    // Never above half the loudest: in a take with no room the whole voice stays.
    double gate = std::min(loudest / 2, std::max(room * kEdgeAboveRoom, loudest * kBelowLoudest));
    size_t first = 0, last = levels.size();
    while (first < levels.size() && levels[first] < gate) ++first;
    while (last > first && levels[last - 1] < gate) --last;
    return {first, last};
}

void scale(std::vector<double>& x, double gain)
{
    for (double& v : x) v *= gain;
}

// Holds every sample under `ceiling`: the gain falls at once ahead of a peak and recovers slowly.
void limit(std::vector<double>& x, double ceiling)
{
    const size_t ahead = static_cast<size_t>(kLookAhead * kRate);
    const double recover = std::exp(-1.0 / (kRelease * kRate));
    std::vector<double> need(x.size());
    for (size_t i = 0; i < x.size(); ++i) need[i] = std::min(1.0, ceiling / std::max(std::abs(x[i]), 1e-12));
    double gain = 1;
    for (size_t i = 0; i < x.size(); ++i) {
        double lowest = 1;
        for (size_t j = i; j < std::min(x.size(), i + ahead + 1); ++j) lowest = std::min(lowest, need[j]);
        gain = lowest < gain ? lowest : std::min(lowest, 1 - (1 - gain) * recover);
        x[i] *= gain;
    }
}

// Trims to the first and last sample that a listener hears, then fades the cut edges in and out.
void trimEdges(std::vector<double>& x)
{
    auto heard = [](double v) { return std::abs(v) >= voice_level::kEdgeLevel; };
    auto first = std::find_if(x.begin(), x.end(), heard);
    auto last = std::find_if(x.rbegin(), x.rend(), heard).base();
    if (first >= last) {
        x.clear();
        return;
    }
    x = std::vector<double>(first, last);
    size_t fade = std::min(x.size() / 2, static_cast<size_t>(kFadeSeconds * kRate));
    for (size_t i = 0; i < fade; ++i) {
        double g = static_cast<double>(i + 1) / static_cast<double>(fade + 1);
        x[i] *= g;
        x[x.size() - 1 - i] *= g;
    }
}

}  // namespace

LevelledVoice levelVoice(const std::vector<float>& raw)
{
    LevelledVoice out;
    std::vector<double> x = withoutOffset(raw);
    auto [first, last] = voicedFrames(frameLevels(x));
    if (first >= last) {
        out.problem = LevelledVoice::Problem::Silent;
        return out;
    }
    x = std::vector<double>(x.begin() + static_cast<long>(first * kFrame),
                            x.begin() + static_cast<long>(std::min(x.size(), last * kFrame)));
    if (static_cast<double>(x.size()) < kShortest * kRate) {
        out.problem = LevelledVoice::Problem::TooShort;
        return out;
    }

    // Levelled, limited and levelled again, since the limiter takes a little off
    // a peaky take; the second gain is small and the limiter catches what it lifts.
    const double ceiling = dbToGain(voice_level::kTruePeakLimit - 0.5);  // the peaks between samples stand higher
    for (int pass = 0; pass < 2; ++pass) {
        scale(x, dbToGain(voice_level::kLoudness - loudness::integrated(x, kRate)));
        limit(x, ceiling);
    }
    trimEdges(x);
    if (x.empty()) {
        out.problem = LevelledVoice::Problem::Silent;
        return out;
    }
    // Measured as kept: in floats.
    out.samples.assign(x.begin(), x.end());
    std::vector<double> kept(out.samples.begin(), out.samples.end());
    out.loudness = loudness::integrated(kept, kRate);
    out.truePeak = loudness::truePeak(kept);
    return out;
}

}  // namespace chitayka
