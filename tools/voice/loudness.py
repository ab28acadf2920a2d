"""ITU-R BS.1770 loudness of a mono sound: K-weighting, 400 ms blocks
overlapping by 75 %, the absolute gate at -70 LUFS and the relative gate
10 LU below. A sound shorter than one block is measured as one block, so
that a click has a loudness too. The true peak is the sample peak of the
sound oversampled four times. tests/data/data_test.cpp measures the same way."""
import math

import numpy as np
from scipy import signal


def k_weighting(rate):
    """The two biquads of BS.1770's K filter for any sample rate (the
    analogue prototype of the 48 kHz coefficients, mapped bilinearly)."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf_b = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0]
    shelf_a = [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high_b = [1, -2, 1]
    high_a = [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return (shelf_b, shelf_a), (high_b, high_a)


def integrated(x, rate):
    """Integrated loudness, LUFS (-inf for silence)."""
    (b1, a1), (b2, a2) = k_weighting(rate)
    y = signal.lfilter(b2, a2, signal.lfilter(b1, a1, x))
    block, step = int(0.4 * rate), int(0.1 * rate)
    if len(y) <= block:
        powers = np.array([np.mean(y ** 2)])
    else:
        starts = range(0, len(y) - block + 1, step)
        powers = np.array([np.mean(y[s:s + block] ** 2) for s in starts])
    lufs = lambda p: -0.691 + 10 * np.log10(p + 1e-20)
    gated = powers[lufs(powers) > -70]
    if gated.size == 0:
        return -math.inf
    gated = gated[lufs(gated) > lufs(np.mean(gated)) - 10]
    return float(lufs(np.mean(gated)))


def true_peak(x):
    """dBFS of the peak of x oversampled four times."""
    up = signal.resample_poly(x, 4, 1)
    return 20 * math.log10(max(np.max(np.abs(up)), 1e-10))
