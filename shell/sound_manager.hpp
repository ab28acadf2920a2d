#pragma once

#include "platform/scene/behaviour.hpp"
#include "platform/scene/node.hpp"
#include "platform/services/resources.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

// Plays every sound of the app, each once on the one shared sound source of its
// node, mixed over whatever still sounds. Born with the first screen and kept
// for the whole run, like the app manager. Two stored switches gate it:
// "isSoundsOn" for effects, "isLetterSoundsOn" for spoken letters and syllables.
class SoundManager : public Behaviour {
public:
    // From the layout.
    SoundClip clickSound;
    SoundClip hitClip;  // a tile attached to or taken from a slot
    SoundClip correct;
    SoundClip error;
    // The audio source: the sound source of this manager's own node, which every clip plays on.
    Ref<SoundSource> aS;
    float defaultSoundLevel = 0.5f;
    bool isSoundsOn = true;
    bool isLetterSoundsOn = true;

    // The single sound manager; empty until one wakes, and again once its node is gone.
    static Ref<SoundManager> instance;

    void bindFields(FieldBinder& binder) override;
    void onAwake() override;

    void playButtonClick();
    void playSoundOneShot(const SoundClip& sound);
    void playSoundOneShot(const SoundClip& sound, float level);
    void playLetterSound(const SoundClip& letterClip);
    void playCorrect();
    void playWrong();

    // The letter-sound switch that the syllables screen offers: the flag and the
    // stored value change together.
    void storeLetterSoundsOn(bool on);

private:
    void checkAS();
    void playGated(bool gate, const SoundClip& clip, float volumeScale);
};

}  // namespace chitayka
