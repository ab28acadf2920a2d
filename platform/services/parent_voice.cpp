/*
 * Keeps an index of recorded names and a cache of decoded clips in front of whichever store is in
 * use. Lookups go through the index first, and changes reach the store before either map, so a
 * refused write or removal leaves both as they were.
 */
#include "platform/services/parent_voice.hpp"

#include "platform/services/resources.hpp"

namespace chitayka {

std::vector<std::string> MemoryVoiceStore::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, wav] : files_) out.push_back(name);
    return out;
}

std::optional<std::string> MemoryVoiceStore::read(const std::string& name) const
{
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryVoiceStore::write(const std::string& name, const std::string& wav)
{
    files_[name] = wav;
    return true;
}

bool MemoryVoiceStore::remove(const std::string& name) { return files_.erase(name) != 0; }

void ParentVoice::useStore(VoiceStore& store)
{
    // Only the pointer is kept, so the store must outlive its use here.
    store_ = &store;
    names_.clear();
    clips_.clear();
    for (const std::string& name : store.names()) names_[name] = true;
}

bool ParentVoice::isOn() const { return settings_.getInt(kSwitchKey, names_.empty() ? 0 : 1) != 0; }

SoundClip ParentVoice::recorded(const std::string& name) const
{
    if (!has(name)) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::optional<std::string> bytes = store_->read(name);
    SoundClip clip = bytes ? decodeWav(kClipPrefix + name, *bytes) : nullptr;
    if (clip && clip->samples.empty()) clip = nullptr;
    // A null is cached too: a recording that cannot be decoded is not read again until it is kept
    // anew or the store is set again.
    clips_[name] = clip;
    return clip;
}

bool ParentVoice::keep(const std::string& name, const std::vector<float>& samples)
{
    if (samples.empty() || !store_->write(name, encodeWav(samples))) return false;
    names_[name] = true;
    // Replaces any clip cached from an earlier recording, so the new one plays without being
    // decoded.
    clips_[name] = makeClip(kClipPrefix + name, samples);
    return true;
}

bool ParentVoice::forget(const std::string& name)
{
    if (!has(name)) return false;
    bool removed = store_->remove(name);
    if (removed) {
        names_.erase(name);
        clips_.erase(name);
    }
    return removed;
}

}  // namespace chitayka
