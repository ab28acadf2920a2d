#pragma once
// platform/services: what the screens ask of the machine: resources, settings, sound, randomness.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace chitayka {

class Backend;

// A packaged picture, known by its resource path ("ImagesLetter/кот"). Empty when missing.
struct Picture {
    std::string path;
    explicit operator bool() const { return !path.empty(); }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Mono float samples at 44100 Hz.
struct ClipData {
    std::string name;
    std::vector<float> samples;
    static constexpr int kSampleRate = 44100;
    float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

// A sound clip; an empty one plays nothing.
using SoundClip = std::shared_ptr<const ClipData>;

SoundClip makeClip(std::string name, std::vector<float> samples);

// Finds packaged resources by the paths the games use, under the data folder,
// adding the file extension. A missing resource is an empty result.
class Resources {
public:
    explicit Resources(Backend& backend) : backend_(backend) {}

    Picture picture(const std::string& path) const;
    SoundClip sound(const std::string& path) const;
    // A packaged JSON text ("Data/images" is data/Data/images.json); nullopt when missing.
    std::optional<std::string> text(const std::string& path) const;

private:
    Backend& backend_;
};

// Decodes a PCM WAV file (8/16/24/32-bit integer or 32-bit float, any channel count
// and rate) into a mono 44100 Hz clip. An unreadable file gives an empty clip.
SoundClip decodeWav(const std::string& name, const std::string& bytes);

}  // namespace chitayka
