#!/usr/bin/python3
"""Speaks every letter and syllable recording of the game with festival's
Russian voice (festvox-ru, msu_ru_nsh) and reshapes it with Praat.

  festival_voice.py OUT WORK [NAME ...]

OUT is data/Sounds/LetterSounds; WORK a cache folder for festival's raw
output. The files written to OUT are 16 kHz mono, still to be levelled
(tools/voice/level.py). With NAMEs (as alphabet/б, ConsonantVowelRus/0_а)
only those are made.

Every item is given to festival as phonemes: a lexicon entry is added for
the item's text, so the stress and the vowel quality are forced (read as
text, «мо» is reduced to «ма» and a lone «а» is an unstressed conjunction).
"""
import os
import subprocess
import sys
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
RESHAPE = os.path.join(HERE, "reshape.praat")

# Consonants in the game's order: the index is the number in the syllable
# file names (б 0, й 6, щ 20).
CONSONANTS = "б в г д ж з й к л м н п р с т ф х ц ч ш щ".split()
VOWELS = "а е ё и о у ы э ю я".split()

# Vowels the syllable player leaves out in consonant-vowel mode.
LEFT_OUT = {
    "ж": "ыэюя", "х": "ыэюя", "ч": "ыэюя", "ш": "ыэюя", "щ": "ыэюя",
    "ц": "ёэюя", "й": "ёиуыэюя",
}

# festvox-ru phonemes: hard and soft form of each consonant. ж ш ц are
# always hard, ч щ й always soft.
HARD = {"б": "b", "в": "v", "г": "g", "д": "d", "ж": "zh", "з": "z", "й": "j",
        "к": "k", "л": "l", "м": "m", "н": "n", "п": "p", "р": "r", "с": "s",
        "т": "t", "ф": "f", "х": "h", "ц": "c", "ч": "ch", "ш": "sh", "щ": "sch"}
SOFT = {"б": "bb", "в": "vv", "г": "gg", "д": "dd", "ж": "zh", "з": "zz", "й": "j",
        "к": "kk", "л": "ll", "м": "mm", "н": "nn", "п": "pp", "р": "rr", "с": "ss",
        "т": "tt", "ф": "ff", "х": "hh", "ц": "c", "ч": "ch", "ш": "sh", "щ": "sch"}
# Each vowel as its stressed phoneme, and whether it softens the consonant
# before it (or, standing alone, begins with й).
VOWEL = {"а": ("aa", False), "е": ("ee", True), "ё": ("oo", True), "и": ("ii", True),
         "о": ("oo", False), "у": ("uu", False), "ы": ("yy", False), "э": ("ee", False),
         "ю": ("uu", True), "я": ("aa", True)}
ALWAYS_HARD = {"ж", "ш", "ц"}

# Syllables whose lone recorded units are poor: a vowel all but frozen
# (F2 moving less than 40 Hz), or for «го» a creaky tail read as a rise.
# Said inside a word, the voice picks other units, with the glides of
# running speech, and the syllable is cut out at festival's own segment
# boundaries. Each: the unstressed carrier before and after (phonemes).
CARRIED = {"са": ("a", "m a"), "та": ("a", "m a"), "тя": ("y", ""), "фа": ("a", ""),
           "фи": ("a", ""), "ца": ("a", ""), "чи": ("i", ""), "щи": ("a", ""),
           "ка": ("a", ""), "ки": ("a", ""), "ку": ("a", ""), "го": ("a", "")}
# The carrier's phonemes spelt, for the word festival is given.
CARRIER_LETTER = {"a": "а", "u": "у", "i": "и", "y": "ы", "l": "л", "m": "м", "n": "н", "t": "т"}

# Stops and affricates cannot be held: they are cut as their release with
# a trace of the vowel after it. Every other consonant is held.
STOPS = set("бгдкптчц")
# Held consonants without voice: lengthened as hiss, not by PSOLA.
VOICELESS = set("сфхшщ")

# Lengths, seconds: the vowel of an ordinary syllable and of a short vowel,
# the slow vowel, a held consonant, the trace of vowel after a stop.
VOWEL_LENGTH = 0.34
SLOW_VOWEL_LENGTH = 0.50
HELD_LENGTH = 0.50
STOP_TRACE = 0.035
STOP_LEAD = 0.05  # the most of a stop's closure kept before its release

# The teacher's gentle fall, Hz, over every voiced sound.
F0_START, F0_END = 130.0, 95.0


def vowel_name(v):
    return "ее" if v == "ё" else v


def vowel_alone(v):
    phone, iotated = VOWEL[v]
    return ["j", phone] if iotated and v != "и" else [phone]


def syllable(c, v):
    phone, soft = VOWEL[v]
    if c == "й":
        return ["j", phone]
    if c in ALWAYS_HARD:
        if v == "и":
            phone = "yy"  # жи, ши, ци are said жы, шы, цы
        return [HARD[c], phone]
    return [SOFT[c] if soft else HARD[c], phone]


def items():
    """(name, text given to festival, phonemes, kind)."""
    out = []
    for i, c in enumerate(CONSONANTS):
        # A consonant alone is cut from between two vowels, where the voice
        # says it fully (voiced ones voiced all through).
        kind = "stop" if c in STOPS else "held"
        out.append((f"alphabet/{c}", f"а{c}а", ["a", HARD[c], "aa"], kind))
    for v in VOWELS:
        n = vowel_name(v)
        out.append((f"alphabet/{n}", v, vowel_alone(v), "vowel"))
        out.append((f"alphabet/vowels/{n}", v, vowel_alone(v), "slow"))
        out.append((f"alphabet/6/6_{n}", v + "й", vowel_alone(v) + ["j"], "vowel"))
    for i, c in enumerate(CONSONANTS):
        for v in VOWELS:
            if v in LEFT_OUT.get(c, ""):
                continue
            if c + v in CARRIED:
                lead, trail = (p.split() for p in CARRIED[c + v])
                word = "".join(CARRIER_LETTER[p] for p in lead) + c + v + "".join(CARRIER_LETTER[p] for p in trail)
                out.append((f"ConsonantVowelRus/{i}_{vowel_name(v)}", word,
                            (lead, syllable(c, v), trail), "carried"))
            else:
                out.append((f"ConsonantVowelRus/{i}_{vowel_name(v)}", c + v, syllable(c, v), "vowel"))
    # The signs have no sound; they are read by name.
    out.append(("alphabet/ь", "мягкий знак", None, "words"))
    out.append(("alphabet/ъ", "твёрдый знак", None, "words"))
    return out


# Words of the sign names, stressed as they should be.
WORDS = {"мягкий": ["mm", "aa", "h", "kk", "i", "j"], "знак": ["z", "n", "aa", "k"],
         "твёрдый": ["t", "vv", "oo", "r", "d", "y", "j"]}


def scheme(all_items, work):
    lines = ["(voice_msu_ru_nsh_clunits)"]
    for word, phones in WORDS.items():
        lines.append(f'(lex.add.entry (list "{word}" nil (list (list (quote ({" ".join(phones)})) 1))))')
    lines.append("""
(define (say text file)
  (let ((u (utt.synth (eval (list 'Utterance 'Text text)))))
    (utt.save.wave u (string-append file ".wav") 'riff)
    (utt.save.segs u (string-append file ".segs"))))""")
    for k, (name, text, phones, kind) in enumerate(all_items):
        if kind == "carried":  # the carrier unstressed, the syllable stressed
            lead, syl, trail = phones
            parts = [f"(list (quote ({' '.join(p)})) {stress})"
                     for p, stress in ((lead, 0), (syl + trail[:1], 1), (trail[1:], 0)) if p]
            lines.append(f'(lex.add.entry (list "{text}" nil (list {" ".join(parts)})))')
        elif phones:
            lines.append(f'(lex.add.entry (list "{text}" nil (list (list (quote ({" ".join(phones)})) 1))))')
        lines.append(f'(say "{text}" "{work}/{k}")')
    return "\n".join(lines) + "\n"


def read_segments(path):
    """[(phone, start, end)] from festival's .segs file."""
    segs, start = [], 0.0
    with open(path) as f:
        body = f.read().split("#", 1)[1]
    for line in body.strip().splitlines():
        end, _, phone = line.split()
        segs.append((phone, start, float(end)))
        start = float(end)
    return segs


def read_wav(path):
    with wave.open(path) as w:
        rate = w.getframerate()
        x = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16).astype(np.float64) / 32768
    return x, rate


def write_wav(path, x, rate):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes((np.clip(x, -1, 1) * 32767).astype(np.int16).tobytes())


def reshape(src, dst, hold, length, speech):
    """Lengthens the hold and lays the fall over the speech; returns the
    last glottal pulse and the hold as it was stretched (input's time), and
    where the result's pitch leaves the fall (its own time)."""
    out = subprocess.run(["praat", "--run", RESHAPE, src, dst] +
                         [f"{v:.4f}" for v in (*hold, length, *speech, F0_START, F0_END)],
                         check=True, capture_output=True, text=True).stdout
    _, last, hold_end, astray = (float(v) for v in out.split())
    return last, (hold[0], hold_end), astray


def grains(x, rate, length):
    """A hiss lengthened without a pitch: 40 ms grains taken from random
    places of x, overlapped by half under a sine window (constant power for
    noise). PSOLA would lay 10 ms pseudo-periods over it and buzz, which is
    heard and measured as voicing."""
    n = int(0.04 * rate)
    hop = n // 2
    window = np.sin(np.pi * (np.arange(n) + 0.5) / n)
    rng = np.random.default_rng(len(x))  # the same file on every run
    out = np.zeros(int(length * rate) + n)
    for at in range(0, len(out) - n, hop):
        start = rng.integers(0, max(1, len(x) - n))
        out[at:at + n] += x[start:start + n] * window
    return out[hop:hop + int(length * rate)]


def stretched(t, hold, length):
    """Where time t of the input lies after the hold was stretched."""
    start, end = hold
    if t <= start:
        return t
    if t >= end:
        return t + length - (end - start)
    return start + (t - start) * length / (end - start)


def release_time(x, rate, start, end):
    """The burst of a stop: the first 2 ms frame within [start, end) that is
    loud against the loudest frame there. Voiceless stops begin with a
    silent closure, and the voice's units often carry a faint hiss before
    it, which would be heard as «с-» in front of the stop."""
    frame = int(0.002 * rate)
    a, b = int(start * rate), int(end * rate)
    energy = np.array([np.mean(x[i:i + frame] ** 2) for i in range(a, b - frame, frame)]) + 1e-12
    loud = np.nonzero(energy > energy.max() * 10 ** (-25 / 10))[0]
    first = loud[0]
    # Only the last loud stretch counts: the hiss before the closure is cut off.
    for k in range(len(loud) - 1, 0, -1):
        if loud[k] - loud[k - 1] > 5:  # a gap of more than 10 ms
            first = loud[k]
            break
    return start + first * frame / rate


def fade_end(x, rate, cut, below=25):
    """The end of the last 10 ms frame in cut that is within `below` dB of
    the loudest: the voice's quiet, creaky tail after it is tracked an
    octave up and heard as a rise."""
    frame = int(0.01 * rate)
    a, b = int(cut[0] * rate), int(cut[1] * rate)
    energy = np.array([np.mean(x[i:i + frame] ** 2) for i in range(a, b - frame, frame)]) + 1e-12
    loud = np.nonzero(energy > energy.max() * 10 ** (-below / 10))[0]
    return cut[0] + (loud[-1] + 1) * frame / rate


def stop_start(x, rate, letter, segment):
    """Where a recording that begins with the stop letter starts: at its
    release, or for a voiced stop a little before, with its voicing."""
    burst = release_time(x, rate, segment[1], segment[2])
    return max(segment[1], burst - STOP_LEAD) if letter in "бгд" else burst


def make(item, raw, out_dir, work):
    name, text, phones, kind = item
    segs = read_segments(raw + ".segs")
    speech = [s for s in segs if s[0] != "pau"]
    if kind == "carried":  # only the syllable, between its carriers
        lead = len(phones[0])
        speech, text, kind = speech[lead:lead + len(phones[1])], text[lead:], "vowel"
    begin, end = speech[0][1], speech[-1][2]
    dest = os.path.join(out_dir, name + ".wav")
    shaped = raw + ".shaped.wav"
    if kind in ("vowel", "slow"):
        vowel = next(s for s in speech if s[0] in ("aa", "ee", "ii", "oo", "uu", "yy"))
        length = SLOW_VOWEL_LENGTH if kind == "slow" else VOWEL_LENGTH
        hold = (vowel[1], vowel[2])
        last_pulse, hold, astray = reshape(raw + ".wav", shaped, hold, length, (begin, end))
        x, rate = read_wav(shaped)
        # The vowel ends at its last pulse: the voice's weak tail after it
        # would keep the recorded pitch, rising as in a question.
        cut = (begin, stretched(min(end, last_pulse + 0.005), hold, length))
        if text[0] in STOPS:
            cut = (stop_start(x, rate, text[0], speech[0]), cut[1])
        cut = (cut[0], min(cut[1], fade_end(x, rate, cut)))
        # Only a tail goes: a pitch astray earlier is the tracker's error.
        if astray - 0.01 > cut[0] + 0.75 * (cut[1] - cut[0]):
            cut = (cut[0], min(cut[1], astray - 0.01))
    elif kind == "held":
        c = speech[1]
        # The middle of the consonant only: its edges carry a little of the
        # vowels round it, which stretched would be heard.
        edge = 0.25 * (c[2] - c[1])
        hold = (c[1] + edge, c[2] - edge)
        if text[1] in VOICELESS:
            x, rate = read_wav(raw + ".wav")
            x = grains(x[int(hold[0] * rate):int(hold[1] * rate)], rate, HELD_LENGTH)
            cut = (0, HELD_LENGTH)
        else:
            reshape(raw + ".wav", shaped, hold, HELD_LENGTH, hold)
            x, rate = read_wav(shaped)
            cut = (hold[0], hold[0] + HELD_LENGTH)
    elif kind == "stop":
        c, v = speech[1], speech[2]
        x, rate = read_wav(raw + ".wav")
        cut = (stop_start(x, rate, text[1], c), v[1] + STOP_TRACE)
    else:  # words
        hold = (begin, begin + 0.01)
        reshape(raw + ".wav", shaped, hold, 0.01, (begin, end))
        x, rate = read_wav(shaped)
        cut = (begin, end)
    a, b = int(cut[0] * rate), int(cut[1] * rate)
    write_wav(dest, x[a:b], rate)


def main():
    out_dir, work = sys.argv[1], sys.argv[2]
    only = set(sys.argv[3:])  # names to remake; all when none
    os.makedirs(work, exist_ok=True)
    all_items = [i for i in items() if not only or i[0] in only]
    script = os.path.join(work, "say.scm")
    with open(script, "w") as f:
        f.write(scheme(all_items, work))
    subprocess.run(["festival", "-b", script], check=True, stderr=subprocess.DEVNULL)
    for k, item in enumerate(all_items):
        make(item, os.path.join(work, str(k)), out_dir, work)
    print(f"festival_voice: {len(all_items)} recordings")


if __name__ == "__main__":
    main()
