# Tracks recordings for tools/voice-report: for each file one line,
#   file <tab> t:f0:v:dB:F2 t:f0:v:dB:F2 ...
# one item per 10 ms frame; f0 (Hz) is 0 where the frame is unvoiced,
# v the same from a 30 ms window (for voicing), dB the intensity, F2 (Hz) 0 where there is none. tools/voice-report
# reduces these tracks to its figures.
form Measure
    sentence list
endform
files = Read Strings from raw text file: list$
n = Get number of strings
writeInfo: ""
for i to n
    selectObject: files
    file$ = Get string: i
    read = Read from file: file$
    total = Get total duration
    # A stop alone is shorter than a pitch window: pad it with silence.
    sound = Extract part: -0.05, total + 0.05, "rectangular", 1, "yes"
    pitch = To Pitch: 0.01, 60, 600
    # Voicing with a shorter window (30 ms), so that the vowel after a
    # stop does not reach back into its release.
    selectObject: sound
    voicing = To Pitch: 0.01, 100, 600
    selectObject: sound
    intensity = To Intensity: 150, 0.005, "yes"
    selectObject: sound
    formant = To Formant (burg): 0.005, 5, 5000, 0.025, 50
    line$ = file$ + tab$
    for f to round (total / 0.01)
        t = (f - 0.5) * 0.01
        selectObject: pitch
        hz = Get value at time: t, "Hertz", "nearest"
        selectObject: voicing
        v = Get value at time: t, "Hertz", "nearest"
        selectObject: intensity
        db = Get value at time: t, "cubic"
        selectObject: formant
        f2 = Get value at time: 2, t, "hertz", "linear"
        if hz = undefined
            hz = 0
        endif
        if v = undefined
            v = 0
        endif
        if db = undefined
            db = 0
        endif
        if f2 = undefined
            f2 = 0
        endif
        line$ = line$ + " " + fixed$ (t, 3) + ":" + fixed$ (hz, 1) + ":" + fixed$ (v, 1) + ":" + fixed$ (db, 1) + ":" + fixed$ (f2, 0)
    endfor
    appendInfoLine: line$
    removeObject: read, sound, pitch, voicing, intensity, formant
endfor
