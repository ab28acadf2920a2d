#!/usr/bin/env bash
# Synthesises the effect sounds with sox into data/Sounds/Effects/ as mono
# 16-bit WAV at 44100 Hz, each shorter than 0.6 s, levelled to the voice's
# loudness by tools/voice/level.py:
#   click  button press          tile   a tile dropped into a slot
#   right  right answer          wrong  wrong answer
#   train  the train's two-tone steam whistle
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/../data/Sounds/Effects"

command -v sox >/dev/null || { echo "make-effects: sox is not installed" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# -R: fixed seed for the noise generators, so each run gives the same
# files; -D: no dither.
opts=(-R -D)
mono=(-r 44100 -c 1 -b 16)

# synth CHANNELS OUT SYNTH-AND-EFFECTS...
# Generates from nothing. A sound of several tones is made with one
# channel per tone and mixed down with "remix".
synth() {
    local channels="$1" dest="$2"
    shift 2
    sox "${opts[@]}" -r 44100 -c "$channels" -n "${mono[@]}" "$dest" synth "$@"
}

# Click: a very short, bright tick.
synth 2 "$out/click.wav" 0.035 sine 2200 sine 3300 remix - \
    fade h 0.001 -0 0.03 gain -n -4

# Tile: a soft wooden knock, a tone that drops in pitch and dies fast,
# with a short tap of noise on top.
synth 1 "$work/knock.wav" 0.12 sine 520-300 fade q 0.002 -0 0.11
synth 1 "$work/tap.wav" 0.02 pinknoise fade h 0 -0 0.02 gain -10
sox "${opts[@]}" -m "$work/knock.wav" "$work/tap.wav" "$out/tile.wav" gain -n -3

# Right: three plucked notes rising (C6 E6 G6), the last one ringing out.
synth 1 "$work/r1.wav" 0.09 pluck C6 fade h 0.002 -0 0.03
synth 1 "$work/r2.wav" 0.09 pluck E6 fade h 0.002 -0 0.03
synth 1 "$work/r3.wav" 0.30 pluck G6 fade h 0.002 -0 0.2
sox "${opts[@]}" "$work/r1.wav" "$work/r2.wav" "$work/r3.wav" "$out/right.wav" gain -n -3

# Wrong: two low, soft "boo" notes falling.
synth 1 "$work/w1.wav" 0.16 triangle 300 fade h 0.01 -0 0.05
synth 1 "$work/w2.wav" 0.26 triangle 220 fade h 0.01 -0 0.12
sox "${opts[@]}" "$work/w1.wav" "$work/w2.wav" "$out/wrong.wav" lowpass 1500 gain -n -4

# Train: a steam whistle sounding two notes together (D5 and F#5, a major
# third) with a faint octave, a flutter, and a breath of steam; it swells
# in and dies away.
synth 3 "$work/pipes.wav" 0.55 sine 587 sine 740 sine 1174 \
    remix 1v0.5,2v0.45,3v0.08 tremolo 7 15
synth 1 "$work/steam.wav" 0.55 pinknoise sinc 600-2500 gain -22
sox "${opts[@]}" -m "$work/pipes.wav" "$work/steam.wav" "$out/train.wav" \
    fade q 0.06 -0 0.18 gain -n -3

# At the voice's loudness (tools/make-sounds.sh), so that a right answer
# does not drown the syllable it follows.
"$here/voice/level.py" -20 "$out"/{click,tile,right,wrong,train}.wav

for f in click tile right wrong train; do
    printf 'make-effects: %-6s %s s\n' "$f" "$(soxi -D "$out/$f.wav")"
done
