/*
 * Sends each sound through one gate: the play methods choose a switch, a clip and a level, and
 * playGated either drops the sound or hands it to the audio service. The switches are read from
 * the settings once, when the manager wakes; from then on playing looks only at the two flags.
 */
#include "shell/sound_manager.hpp"

#include "platform/engine.hpp"
#include "platform/scene/field_binder.hpp"

namespace chitayka {

Ref<SoundManager> SoundManager::instance;

namespace {

constexpr const char* kSoundsKey = "isSoundsOn";
constexpr const char* kLetterSoundsKey = "isLetterSoundsOn";
constexpr float kClickLevel = 0.3f;

// Only 1 means on: whatever else a settings file holds switches the sound off.
bool storedSwitch(const Settings& settings, const char* key) { return settings.getInt(key, 1) == 1; }

}  // namespace

void SoundManager::bindFields(FieldBinder& binder)
{
    binder.sound("clickSound", clickSound);
    binder.sound("hitClip", hitClip);
    binder.sound("correct", correct);
    binder.sound("error", error);
    binder.number("defaultSoundLevel", defaultSoundLevel);
}

void SoundManager::onAwake()
{
    // A later copy leaves before it can replace the shared instance.
    if (instance) {
        node().destroy();
        return;
    }
    instance = Ref<SoundManager>(this);
    screens().keepAcrossScreens(node());
    aS = Ref<SoundSource>(node().get<SoundSource>());
    isSoundsOn = storedSwitch(settings(), kSoundsKey);
    isLetterSoundsOn = storedSwitch(settings(), kLetterSoundsKey);
}

void SoundManager::playButtonClick() { playGated(isSoundsOn, clickSound, kClickLevel); }
void SoundManager::playSoundOneShot(const SoundClip& sound) { playGated(isSoundsOn, sound, defaultSoundLevel); }
void SoundManager::playSoundOneShot(const SoundClip& sound, float level) { playGated(isSoundsOn, sound, level); }
void SoundManager::playLetterSound(const SoundClip& letterClip) { playGated(isLetterSoundsOn, letterClip, 1); }
void SoundManager::playCorrect() { playGated(isSoundsOn, correct, 1); }
void SoundManager::playWrong() { playGated(isSoundsOn, error, 1); }

void SoundManager::storeLetterSoundsOn(bool on)
{
    isLetterSoundsOn = on;
    settings().setInt(kLetterSoundsKey, on ? 1 : 0);
}

void SoundManager::checkAS()
{
    // Looked up again while the reference is empty; if the node has no source, playGated stays
    // silent.
    if (!aS) aS = Ref<SoundSource>(node().get<SoundSource>());
}

void SoundManager::playGated(bool gate, const SoundClip& clip, float volumeScale)
{
    checkAS();
    if (!gate || !aS) return;
    // The source's volume scales the level asked for: a click at 0.3 on a source at 0.5 plays at
    // 0.15.
    audio().playOneShot(clip, volumeScale * aS->volume);
}

}  // namespace chitayka
