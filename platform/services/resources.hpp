#pragma once
// platform/services (layer 1): what the screens ask of the machine: resources, settings, sound, randomness.

#include <optional>
#include <string>

#include "platform/services/packaged_files.hpp"
#include "platform/services/sound_clip.hpp"

namespace chitayka {

class ParentVoice;

// A packaged picture, known by its resource path ("ImagesLetter/кот"). Empty when missing.
struct Picture {
    std::string path;
    explicit operator bool() const { return !path.empty(); }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Finds packaged resources by the paths the games use, under the data folder,
// adding the file extension. A missing resource is an empty result.
class Resources {
public:
    explicit Resources(const PackagedFiles& files) : files_(&files) {}

    Picture picture(const std::string& path) const;
    // The parent's recording of that name instead, when `voice` has one and is switched on.
    SoundClip sound(const std::string& path) const;
    void useParentVoice(const ParentVoice* voice) { voice_ = voice; }
    // A packaged JSON text ("Data/images" is data/Data/images.json); nullopt when missing.
    std::optional<std::string> text(const std::string& path) const;
    // The packaged file of the text `path`: "Data/images.json".
    static std::string textFile(const std::string& path) { return path + ".json"; }

private:
    const PackagedFiles* files_;
    const ParentVoice* voice_ = nullptr;
};

// Decodes a PCM WAV file (8/16/24/32-bit integer or 32-bit float, any channel count,
// 8000 to 192000 Hz) into a mono 44100 Hz clip; NaN and infinite samples become
// silence. An unreadable file gives an empty clip.
SoundClip decodeWav(const std::string& name, const std::string& bytes);
// A 16-bit PCM mono WAV file at 44100 Hz; samples beyond full scale are clipped.
std::string encodeWav(const std::vector<float>& samples);

}  // namespace chitayka
