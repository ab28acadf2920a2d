#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/settings.hpp"
#include "platform/services/sound_clip.hpp"

namespace chitayka {

// Where a parent's recordings are kept on the device, each as a WAV file under
// the packaged recording's resource path ("Sounds/LetterSounds/alphabet/б").
class VoiceStore {
public:
    virtual ~VoiceStore() = default;
    virtual std::vector<std::string> names() const = 0;
    // The WAV bytes; nullopt when nothing is kept under that name.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Replaces the recording as a whole, never half-written; false when it could not be kept.
    virtual bool write(const std::string& name, const std::string& wav) = 0;
    virtual bool remove(const std::string& name) = 0;
};

// Keeps the recordings for the run only: tests, and a backend with nowhere to keep them.
class MemoryVoiceStore : public VoiceStore {
public:
    std::vector<std::string> names() const override;
    std::optional<std::string> read(const std::string& name) const override;
    bool write(const std::string& name, const std::string& wav) override;
    bool remove(const std::string& name) override;

private:
    std::map<std::string, std::string> files_;
};

// The parent's voice: the recordings kept in a store, and the switch that says
// whether the game speaks with them. While it is on, a packaged letter or
// syllable that the parent recorded is heard in the parent's voice (Resources
// asks here first); the packaged one is heard wherever nothing was recorded.
class ParentVoice {
public:
    // 1: the parent's voice, 0: the packaged voice only. Unset: on once anything is recorded.
    static constexpr const char* kSwitchKey = "isParentVoiceOn";
    // What the clips made from a recording are called, before the packaged name.
    static constexpr const char* kClipPrefix = "ParentVoice/";

    explicit ParentVoice(Settings& settings) : settings_(settings) {}
    ParentVoice(const ParentVoice&) = delete;
    ParentVoice& operator=(const ParentVoice&) = delete;

    // Takes another store (the device's); what the last one held is forgotten.
    void useStore(VoiceStore& store);

    bool isOn() const;
    void setOn(bool on) { settings_.setInt(kSwitchKey, on ? 1 : 0); }

    bool has(const std::string& name) const { return names_.count(name) != 0; }
    size_t count() const { return names_.size(); }
    // The parent's recording of `name`, whether the switch is on or not; null when none.
    SoundClip recorded(const std::string& name) const;
    // What plays in place of the packaged `name`: the parent's clip while the switch is on, else null.
    SoundClip inPlaceOf(const std::string& name) const { return isOn() ? recorded(name) : nullptr; }

    // Keeps levelled samples (44100 Hz mono) under `name`; false when the store refused them.
    bool keep(const std::string& name, const std::vector<float>& samples);
    bool forget(const std::string& name);

private:
    Settings& settings_;
    MemoryVoiceStore memory_;
    VoiceStore* store_ = &memory_;
    std::map<std::string, bool> names_;
    mutable std::map<std::string, SoundClip> clips_;  // decoded once, on first play
};

}  // namespace chitayka
