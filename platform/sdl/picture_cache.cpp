#include "platform/sdl/picture_cache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <thread>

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

namespace {

// The picture's pixels from its file's bytes; null when they are no picture.
SurfaceHandle decode(const std::optional<std::string>& bytes)
{
    if (!bytes || bytes->empty()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!stream) return nullptr;
    return SurfaceHandle(IMG_Load_RW(stream, 1));
}

constexpr std::size_t kMostDecodersAtOnce = 8;

}  // namespace

void PictureCache::preload(const std::vector<const std::string*>& paths, double now)
{
    std::vector<const std::string*> wanted;
    for (const std::string* path : paths)
        if (!entries_.contains(*path) &&
            std::none_of(wanted.begin(), wanted.end(), [path](auto* w) { return *w == *path; }))
            wanted.push_back(path);
    if (wanted.size() < 2) return;  // one is loaded as it is drawn
    // Files are read here; only the decoding, which touches nothing shared, runs beside.
    std::vector<std::optional<std::string>> bytes;
    for (const std::string* path : wanted) bytes.push_back(readFile_(*path + ".png"));
    std::vector<SurfaceHandle> decoded(wanted.size());
    std::size_t helpers = std::min(kMostDecodersAtOnce, wanted.size()) - 1;
    auto decodeEvery = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < wanted.size(); i += step) decoded[i] = decode(bytes[i]);
    };
    std::vector<std::thread> threads;
    for (std::size_t h = 1; h <= helpers; ++h) threads.emplace_back(decodeEvery, h, helpers + 1);
    decodeEvery(0, helpers + 1);
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < wanted.size(); ++i)
        entries_.emplace(*wanted[i], Entry{textureOf(std::move(decoded[i])), now});
#ifdef __GLIBC__
    // The helpers decoded into memory pools of their own, which would keep what they freed.
    if (helpers > 0) malloc_trim(0);
#endif
}

TextureHandle PictureCache::load(const std::string& path) const { return textureOf(decode(readFile_(path + ".png"))); }

// A texture of the renderer's own (the renderer is used from this thread alone).
TextureHandle PictureCache::textureOf(SurfaceHandle decoded) const
{
    if (!decoded) return nullptr;
    TextureHandle texture(SDL_CreateTextureFromSurface(&renderer_, decoded.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace chitayka
