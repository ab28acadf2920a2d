# Reshapes one festival recording without touching its timbre (PSOLA):
# the stretch between hold_start and hold_end (seconds, in the input) is
# lengthened to hold_length seconds, and the pitch of the whole sound is
# replaced by a straight fall from f0_start at speech_start to f0_end at
# speech_end (Hz), so there is no step where two recorded units were joined.
# Prints the times of the first and last glottal pulse and the end of the
# hold as used (input's time): past the last pulse Praat keeps the sound as
# it was, with the voice's own pitch, so the caller cuts it off there; and
# the first time in the result where its pitch has gone astray.
#   praat --run reshape.praat IN OUT HOLD_START HOLD_END HOLD_LENGTH SPEECH_START SPEECH_END F0_START F0_END
form Reshape
    sentence input
    sentence output
    real hold_start
    real hold_end
    real hold_length
    real speech_start
    real speech_end
    real f0_start
    real f0_end
endform

# PSOLA lays random pulses over voiceless stretches: a fixed seed gives the
# same file on every run.
random_initializeWithSeedUnsafelyButPredictably (1)
sound = Read from file: input$
total = Get total duration
manipulation = To Manipulation: 0.005, 60, 600

# The hold ends at the last glottal pulse at the latest: past it there is
# nothing for the pitch to reshape, and the recorded tail would stay.
selectObject: manipulation
pulses = Extract pulses
count = Get number of points
first = Get time from index: 1
last = Get time from index: count
# The voice often ends a vowel in creak, an octave down; PSOLA makes it
# irregular and it is heard as a rise. Pitch with a floor of 75 Hz calls
# creak unvoiced, so the last voiced frame is where the vowel proper ends.
selectObject: sound
regular = To Pitch: 0.005, 75, 600
frames = Get number of frames
voiced_end = 0
for f to frames
    t = Get time from frame number: f
    hz = Get value in frame: f, "Hertz"
    if hz <> undefined and t <= hold_end + 0.05
        voiced_end = t
    endif
endfor
if voiced_end > hold_start + 0.02 and voiced_end < last
    last = voiced_end
endif
if hold_end > last + 0.005 and last > hold_start + 0.02
    hold_end = last + 0.005
endif

# Lengthen the held stretch; a duration tier scales time locally.
duration = Create DurationTier: "hold", 0, total
factor = hold_length / (hold_end - hold_start)
Add point: hold_start - 0.002, 1
Add point: hold_start, factor
Add point: hold_end, factor
Add point: hold_end + 0.002, 1
selectObject: manipulation, duration
Replace duration tier

# One straight fall in pitch over the whole sound.
pitch = Create PitchTier: "fall", 0, total
Add point: speech_start, f0_start
Add point: speech_end, f0_end
selectObject: manipulation, pitch
Replace pitch tier

selectObject: manipulation
result = Get resynthesis (overlap-add)
Save as WAV file: output$

# Where the result leaves the fall (in its own time): a frame well above
# the highest pitch of the fall, past the start, is a tail the reshaping
# missed; the caller ends the sound before it.
selectObject: result
result_length = Get total duration
check = To Pitch: 0.01, 60, 600
frames = Get number of frames
astray = result_length
for f to frames
    t = Get time from frame number: f
    hz = Get value in frame: f, "Hertz"
    if hz <> undefined and hz > f0_start * 1.15 and t > speech_start + 0.05 and astray = result_length
        astray = t
    endif
endfor

writeInfoLine: first, " ", last, " ", hold_end, " ", astray
