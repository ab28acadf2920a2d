#include "platform/sdl/picture_cache.hpp"

#include <SDL_image.h>

namespace chitayka {

PictureCache::PictureCache(SDL_Renderer& renderer, ReadFile readFile)
    : renderer_(renderer), readFile_(std::move(readFile))
{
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
}

TextureHandle PictureCache::load(const std::string& path) const
{
    std::optional<std::string> bytes = readFile_(path + ".png");
    if (!bytes || bytes->empty()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!stream) return nullptr;
    TextureHandle texture(IMG_LoadTexture_RW(&renderer_, stream, 1));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace chitayka
