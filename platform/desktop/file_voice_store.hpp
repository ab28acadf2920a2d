#pragma once

#include <string>

#include "platform/services/parent_voice.hpp"

namespace chitayka {

// A parent's recordings on disk: one WAV file per recording, under a folder of
// their own, at the packaged recording's path ("voice/Sounds/LetterSounds/alphabet/б.wav").
// Each is written as the settings file is (a temporary file, flushed, renamed
// over the old one), so a crash or a full disk leaves the old recording or the
// new one, never half of one. Only names under Sounds/LetterSounds/ are taken.
class FileVoiceStore : public VoiceStore {
public:
    explicit FileVoiceStore(std::string folder) : folder_(std::move(folder)) {}
    std::vector<std::string> names() const override;
    std::optional<std::string> read(const std::string& name) const override;
    bool write(const std::string& name, const std::string& wav) override;
    bool remove(const std::string& name) override;
    const std::string& folder() const { return folder_; }

private:
    std::string fileOf(const std::string& name) const { return folder_ + "/" + name + ".wav"; }
    std::string folder_;
};

// The folder "voice" beside the settings file: $XDG_DATA_HOME/chitayka/voice.
std::string voiceFolderBeside(const std::string& settingsPath);

}  // namespace chitayka
