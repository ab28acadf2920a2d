#include "platform/services/resources.hpp"

#include "platform/backend.hpp"

namespace chitayka {

SoundClip makeClip(std::string name, std::vector<float> samples)
{
    auto clip = std::make_shared<ClipData>();
    clip->name = std::move(name);
    clip->samples = std::move(samples);
    return clip;
}

Picture Resources::picture(const std::string& path) const
{
    if (path.empty() || !backend_.hasPackagedFile(path + ".png")) return {};
    return {path};
}

SoundClip Resources::sound(const std::string& path) const
{
    if (path.empty()) return nullptr;
    std::optional<std::string> bytes = backend_.readPackagedFile(path + ".wav");
    if (!bytes) return nullptr;
    return decodeWav(path, *bytes);
}

std::optional<std::string> Resources::text(const std::string& path) const
{
    if (path.empty()) return std::nullopt;
    return backend_.readPackagedFile(path + ".json");
}

}  // namespace chitayka
