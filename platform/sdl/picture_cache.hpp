#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/picture_decoding.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace chitayka {

// Textures of packaged pictures by resource path ("ImagesLetter/кот" is
// data/ImagesLetter/кот.png), loaded on first use. A missing or unreadable
// picture is remembered as missing, so it is looked for once, not every frame.
class PictureCache {
public:
    using ReadFile = std::function<std::optional<std::string>(const std::string& path)>;
    PictureCache(SDL_Renderer& renderer, ReadFile readFile);

    // Pictures decoded before this cache was made (while the window opened): each becomes a
    // texture when first drawn, instead of being read and decoded again. Those that no frame
    // draws go at the first sweep that counts from after `now`.
    void adoptDecoded(DecodedPictures pictures, double now);
    // Null when the picture is missing.
    SDL_Texture* get(const std::string& path, double now);
    // Loads those of `paths` not loaded yet, decoding them side by side: a screen's first
    // frame shows a few at once, and decoding them one after another would hold it up.
    void preload(const std::vector<const std::string*>& paths, double now);
    // Lets go of the textures that no frame has drawn for a while.
    void dropUnusedSince(double cutoff);

private:
    struct Entry {
        TextureHandle texture;  // null: missing
        double lastUsed = 0;
    };
    TextureHandle load(const std::string& path);
    TextureHandle textureOf(SurfaceHandle decoded) const;
    SurfaceHandle takeDecoded(const std::string& path);

    SDL_Renderer& renderer_;
    ReadFile readFile_;
    std::map<std::string, Entry, std::less<>> entries_;
    DecodedPictures decodedAhead_;
    double adoptedAt_ = 0;
};

}  // namespace chitayka
