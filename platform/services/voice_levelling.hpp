#pragma once

#include <vector>

namespace chitayka {

// The rules a parent's recording is brought to before it is kept: the same as
// the packaged voice's, so that the two sound alike one after another.
namespace voice_level {
inline constexpr double kLoudness = -20.0;    // LUFS, BS.1770 integrated
inline constexpr double kTruePeakLimit = -1.0;  // dBFS, four times oversampled
inline constexpr double kEdgeLevel = 0.01;    // of full scale: quieter is silence at the edges
inline constexpr double kMaxEdgeSilence = 0.010;  // seconds at either end
}  // namespace voice_level

// A recording made ready to play in place of a packaged one.
struct LevelledVoice {
    enum class Problem {
        None,
        Silent,    // nothing louder than the room: no voice heard
        TooShort,  // a voice, but too short to be a sound or a syllable
    };
    Problem problem = Problem::None;
    std::vector<float> samples;  // 44100 Hz mono; empty unless problem is None
    double loudness = -1000;     // LUFS of `samples`
    double truePeak = -200;      // dBFS of `samples`
};

// Trims the silences at both ends (what lies more than 30 dB under the loudest
// 10 ms, or near the take's quietest 10 ms, its room), brings the rest to kLoudness and keeps its
// true peak under kTruePeakLimit with a short limiter, so that a shout is as
// loud as a whisper and a clipped take does not crackle louder than the rest.
LevelledVoice levelVoice(const std::vector<float>& raw);

}  // namespace chitayka
