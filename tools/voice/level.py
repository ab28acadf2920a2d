#!/usr/bin/python3
"""Levels recordings in place: resampled to 44100 Hz mono 16-bit, silence
trimmed from both ends, brought to one integrated loudness (BS.1770, see
loudness.py) with the true peak kept at or below the limit, short fades.

  level.py TARGET_LUFS FILE.wav...

A sound whose peak would pass the limit at the target loudness is
limited: its loudest stretches are softened (a gain that follows the
peaks) rather than the whole sound made quieter, so that every recording
stays at one loudness."""
import math
import os
import sys
import wave

import numpy as np
from scipy import ndimage, signal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import loudness  # noqa: E402

RATE = 44100
PEAK_LIMIT = -1.5       # dBFS, true peak; below the -1 allowed, for the rounding to 16 bits
TRIM_LEVEL = 0.004      # below this, an edge of the sound is silence (full scale 1)
EDGE_LEVEL = 0.012      # the final cut, once levelled: the data test counts under 0.01 as silence
FADE_IN, FADE_OUT = 0.002, 0.004


def read(path):
    with wave.open(path) as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        data = w.readframes(w.getnframes())
    assert width == 2, f"{path}: only 16-bit files"
    x = np.frombuffer(data, dtype=np.int16).astype(np.float64) / 32768
    x = x.reshape(-1, channels).mean(axis=1)
    if rate != RATE:
        g = math.gcd(rate, RATE)
        x = signal.resample_poly(x, RATE // g, rate // g)
    return x


def write(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(np.round(np.clip(x, -1, 32767 / 32768) * 32768).astype(np.int16).tobytes())


def trim(x, level=TRIM_LEVEL):
    """Cuts the silence off both ends, leaving room for the fades just
    outside the first and the last loud sample: a voice at 100 Hz peaks
    once in 10 ms, and a fade over its last peak would leave the period
    before it as the end."""
    room_in, room_out = int(FADE_IN * RATE), int(FADE_OUT * RATE)
    x = np.concatenate([np.zeros(room_in), x, np.zeros(room_out)])
    loud = np.nonzero(np.abs(x) >= level)[0]
    if not loud.size:
        return x
    return x[max(0, loud[0] - int(FADE_IN * RATE)):loud[-1] + 1 + int(FADE_OUT * RATE)]


def limit(x, limit_db):
    """Soft gain that keeps the 4x oversampled peak under the limit: the
    needed gain per sample, smoothed over 5 ms so that it does not distort."""
    ceiling = 10 ** (limit_db / 20)
    for _ in range(4):
        up = np.abs(signal.resample_poly(x, 4, 1))[: 4 * len(x)]
        env = up.reshape(-1, 4).max(axis=1)
        if env.max() <= ceiling:
            break
        need = np.minimum(1.0, ceiling / np.maximum(env, 1e-9))
        width = int(0.005 * RATE)
        need = ndimage.minimum_filter1d(need, 2 * width + 1)
        need = ndimage.uniform_filter1d(need, 2 * width + 1)
        x = x * need * 0.995
    return x


def fade(x):
    n_in, n_out = int(FADE_IN * RATE), int(FADE_OUT * RATE)
    x = x.copy()
    x[:n_in] *= np.linspace(0, 1, n_in) ** 0.5
    x[-n_out:] *= np.linspace(1, 0, n_out) ** 0.5
    return x


def level(x, target):
    x = trim(x / max(np.max(np.abs(x)), 1e-9))
    for _ in range(3):  # limiting lowers the loudness a little; measure again
        x = x * 10 ** ((target - loudness.integrated(x, RATE)) / 20)
        x = limit(x, PEAK_LIMIT)
    return fade(trim(x, EDGE_LEVEL))


def main():
    target = float(sys.argv[1])
    for path in sys.argv[2:]:
        write(path, level(read(path), target))


if __name__ == "__main__":
    main()
