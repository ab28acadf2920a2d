/*
 * Filters the samples through two biquads in series, takes the mean square of overlapping blocks,
 * and averages as powers, not decibels, those that pass two gates. The peak search is separate: it
 * works on the unfiltered samples. Neither keeps anything between calls.
 */
#include "platform/services/loudness.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace chitayka::loudness {
namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;

    // Each output needs the two inputs and two outputs before it; they start at zero, as if
    // silence came first.
    std::vector<double> filter(const std::vector<double>& x) const {
        std::vector<double> y(x.size());
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            y[i] = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1; x1 = x[i];
            y2 = y1; y1 = y[i];
        }
        return y;
    }
};

// The two stages of the K filter for any sample rate: the analogue
// prototypes of the 48 kHz coefficients, mapped bilinearly.
Biquad highShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    // The finished filter has a gain of 1 at zero frequency and of vh, about 1.585, at half the
    // sample rate.
    const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad highPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    // The numerator sums to zero, so a constant offset adds nothing once the filter settles.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// The added 1e-20 keeps the logarithm finite: a zero mean square gives about -200.7.
double lufs(double meanSquare) { return -0.691 + 10 * std::log10(meanSquare + 1e-20); }

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

}  // namespace

double integrated(const std::vector<double>& samples, int rate) {
    const auto y = highPass(rate).filter(highShelf(rate).filter(samples));
    const std::size_t block = std::size_t(0.4 * rate), step = std::size_t(0.1 * rate);
    auto meanSquare = [&](std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < from + count; ++i) sum += y[i] * y[i];
        return sum / double(count);
    };
    std::vector<double> powers;
    if (y.size() <= block) {
        powers.push_back(meanSquare(0, y.size()));
    } else {
        // Only whole blocks count: one second at 48000 Hz gives 7, starting at 0, 4800 and so on
        // to 28800, and a shorter tail is left out.
        for (std::size_t at = 0; at + block <= y.size(); at += step) powers.push_back(meanSquare(at, block));
    }
    std::vector<double> loud;
    // Empty input arrives here as 0/0, a NaN, which fails the comparison and so ends as -1000.
    for (double p : powers) if (lufs(p) > -70) loud.push_back(p);
    if (loud.empty()) return -1000;
    // Half the blocks at -20 and half at -40 average about -23, so the gate is near -33 and the
    // result is -20. The loudest block is never below the mean, so some block passes.
    const double relativeGate = lufs(mean(loud)) - 10;
    std::vector<double> gated;
    for (double p : loud) if (lufs(p) > relativeGate) gated.push_back(p);
    return lufs(mean(gated));
}

double truePeak(const std::vector<double>& samples) {
    // Windowed-sinc interpolation: each of the three new points between two
    // samples from 24 neighbours on each side, under a Blackman window. A
    // peak between samples passes the samples round it by a few dB at most,
    // so only the stretches within 6 dB of the highest sample are searched.
    constexpr int kFactor = 4, kSide = 24;
    double peak = 0;
    for (double x : samples) peak = std::max(peak, std::abs(x));
    const double worthALook = peak / 2;
    const long n = long(samples.size());
    for (long i = 0; i < n; ++i) {
        const bool near = std::abs(samples[std::size_t(i)]) >= worthALook ||
                          (i + 1 < n && std::abs(samples[std::size_t(i + 1)]) >= worthALook);
        if (!near) continue;
        // Phase 0 is the sample itself, already counted; leaving it out also keeps d from being 0
        // in the division below.
        for (int phase = 1; phase < kFactor; ++phase) {
            const double frac = double(phase) / kFactor;
            double sum = 0;
            // d stays between -24 and 24, where the window falls to zero; neighbours beyond either
            // end count as silence.
            for (long j = i - kSide + 1; j <= i + kSide; ++j) {
                if (j < 0 || j >= n) continue;
                const double d = double(i - j) + frac;
                const double sinc = std::sin(std::numbers::pi * d) / (std::numbers::pi * d);
                const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * d / kSide) +
                                 0.08 * std::cos(2 * std::numbers::pi * d / kSide);
                sum += samples[std::size_t(j)] * sinc * w;
            }
            peak = std::max(peak, std::abs(sum));
        }
    }
    return 20 * std::log10(std::max(peak, 1e-10));
}

}  // namespace chitayka::loudness
