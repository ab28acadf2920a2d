// Loudness of a mono sound as ITU-R BS.1770 defines it: K-weighting,
// 400 ms blocks overlapping by 75 %, the absolute gate at -70 LUFS and the
// relative gate 10 LU below the ungated loudness. A sound shorter than one
// block is measured as one block, so that a click has a loudness too.
// tools/voice/loudness.py, which levels the packaged recordings, measures the same
// way; a parent's recordings are levelled by this one (voice_levelling.hpp).
#pragma once

#include <vector>

namespace chitayka::loudness {

// Integrated loudness in LUFS of samples at full scale 1; -1000 for silence.
double integrated(const std::vector<double>& samples, int rate);

// The peak in dBFS of the sound upsampled four times, which finds the peaks
// between samples that a converter would make.
double truePeak(const std::vector<double>& samples);

}  // namespace chitayka::loudness
