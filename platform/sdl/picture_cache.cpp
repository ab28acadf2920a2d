#include "platform/sdl/picture_cache.hpp"

#include <algorithm>

namespace chitayka {

PictureCache::PictureCache(SDL_Renderer& renderer, ReadFile readFile)
    : renderer_(renderer), readFile_(std::move(readFile))
{
}

void PictureCache::adoptDecoded(DecodedPictures pictures, double now)
{
    decodedAhead_ = std::move(pictures);
    adoptedAt_ = now;
}

SDL_Texture* PictureCache::get(const std::string& path, double now)
{
    auto found = entries_.find(path);
    if (found == entries_.end()) found = entries_.emplace(path, Entry{load(path), now}).first;
    found->second.lastUsed = now;
    return found->second.texture.get();
}

void PictureCache::dropUnusedSince(double cutoff)
{
    // Missing pictures stay remembered: they cost no texture and would otherwise be read again.
    std::erase_if(entries_, [cutoff](const auto& entry) {
        return entry.second.texture && entry.second.lastUsed < cutoff;
    });
    if (adoptedAt_ < cutoff) decodedAhead_.clear();  // decoded for a frame that never showed them
}

void PictureCache::preload(const std::vector<const std::string*>& paths, double now)
{
    std::vector<const std::string*> wanted;
    for (const std::string* path : paths) {
        if (entries_.contains(*path) ||
            std::any_of(wanted.begin(), wanted.end(), [path](auto* w) { return *w == *path; }))
            continue;
        if (SurfaceHandle decoded = takeDecoded(*path))
            entries_.emplace(*path, Entry{textureOf(std::move(decoded)), now});
        else
            wanted.push_back(path);
    }
    if (wanted.size() < 2) return;  // one is loaded as it is drawn
    // Files are read here; only the decoding, which touches nothing shared, runs beside.
    std::vector<std::optional<std::string>> bytes;
    for (const std::string* path : wanted) bytes.push_back(readFile_(pictureFile(*path)));
    std::vector<SurfaceHandle> decoded = decodeSideBySide(bytes);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        entries_.emplace(*wanted[i], Entry{textureOf(std::move(decoded[i])), now});
}

SurfaceHandle PictureCache::takeDecoded(const std::string& path)
{
    auto found = decodedAhead_.find(path);
    if (found == decodedAhead_.end()) return nullptr;
    SurfaceHandle decoded = std::move(found->second);
    decodedAhead_.erase(found);
    return decoded;
}

TextureHandle PictureCache::load(const std::string& path)
{
    SurfaceHandle decoded = takeDecoded(path);
    return textureOf(decoded ? std::move(decoded) : decodePicture(readFile_(pictureFile(path))));
}

// A texture of the renderer's own (the renderer is used from this thread alone).
TextureHandle PictureCache::textureOf(SurfaceHandle decoded) const
{
    if (!decoded) return nullptr;
    TextureHandle texture(SDL_CreateTextureFromSurface(&renderer_, decoded.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace chitayka
