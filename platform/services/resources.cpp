/*
 * Turns resource paths without extension into packaged files by adding .png, .wav or .json;
 * Resources answers an empty path with an empty result before any lookup.
 */
#include "platform/services/resources.hpp"

#include "platform/services/parent_voice.hpp"

namespace chitayka {

Picture Resources::picture(const std::string& path) const
{
    if (path.empty() || !files_->hasPackagedFile(path + ".png")) return {};
    return {path};
}

SoundClip Resources::sound(const std::string& path) const
{
    if (path.empty()) return nullptr;
    // A recording wins even where no packaged file exists; a null one falls through to the
    // package.
    if (voice_)
        if (SoundClip recorded = voice_->inPlaceOf(path)) return recorded;
    return files_->readPackagedSound(path);
}

SoundClip PackagedFiles::readPackagedSound(const std::string& path) const
{
    std::optional<std::string> bytes = readPackagedFile(path + ".wav");
    if (!bytes) return nullptr;
    return decodeWav(path, *bytes);
}

std::optional<std::string> Resources::text(const std::string& path) const
{
    if (path.empty()) return std::nullopt;
    return files_->readPackagedFile(textFile(path));
}

}  // namespace chitayka
