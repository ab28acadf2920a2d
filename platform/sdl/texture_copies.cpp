#include "platform/sdl/texture_copies.hpp"

namespace chitayka {

namespace {

// A copy larger than this (a picture zoomed far past the window) is not worth its memory.
constexpr std::size_t kLargestCopy = std::size_t{1} << 20;
// A picture whose size animates (the sun rising, a wagon's bounce) would otherwise fill
// the budget with copies at sizes it has passed; a few are kept for pictures drawn at
// more than one size at once.
constexpr std::size_t kCopiesPerSource = 3;

std::size_t pixelsOf(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }

bool isWhite(SDL_Color color) { return color.r == 255 && color.g == 255 && color.b == 255; }

}  // namespace

TextureCopies::TextureCopies(SDL_Renderer& renderer, std::size_t pixelBudget) : renderer_(renderer), copies_(pixelBudget)
{
}

SDL_Texture* TextureCopies::get(SDL_Texture& source, int width, int height, SDL_Color color, double now)
{
    if (!worthCopying(source, width, height, color)) return nullptr;
    Key key{markOf(source), width, height, (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b};
    if (!copies_.holds(key))
        copies_.keepAtMostWhere([&](const Key& held) { return held.source == key.source; }, kCopiesPerSource - 1, now);
    return copies_.get(key, pixelsOf(width, height), now, [&] { return copyOf(source, width, height, color); }).get();
}

std::uintptr_t TextureCopies::markOf(SDL_Texture& source)
{
    // SDL starts every texture with no user data, so a texture made where a freed one
    // was is never taken for it.
    auto mark = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(&source));
    if (mark == 0) {
        mark = ++lastMark_;
        SDL_SetTextureUserData(&source, reinterpret_cast<void*>(mark));
    }
    return mark;
}

bool TextureCopies::worthCopying(SDL_Texture& source, int width, int height, SDL_Color color) const
{
    if (width <= 0 || height <= 0 || pixelsOf(width, height) > kLargestCopy) return false;
    int sourceWidth = 0, sourceHeight = 0;
    if (SDL_QueryTexture(&source, nullptr, nullptr, &sourceWidth, &sourceHeight) != 0) return false;
    return sourceWidth != width || sourceHeight != height || !isWhite(color);
}

TextureHandle TextureCopies::copyOf(SDL_Texture& source, int width, int height, SDL_Color color) const
{
    TextureHandle copy(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) return nullptr;
    // SDL keeps the window's viewport and clip rectangle aside while another target is drawn.
    SDL_Texture* previousTarget = SDL_GetRenderTarget(&renderer_);
    if (SDL_SetRenderTarget(&renderer_, copy.get()) != 0) return nullptr;
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
    SDL_RenderClear(&renderer_);
    // Without blending the copy takes the source's alpha as it is, its colour multiplied by the tint.
    SDL_BlendMode sourceBlend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(&source, &sourceBlend);
    SDL_SetTextureBlendMode(&source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(&source, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(&source, 255);
    int copied = SDL_RenderCopy(&renderer_, &source, nullptr, nullptr);
    SDL_SetTextureBlendMode(&source, sourceBlend);
    SDL_SetRenderTarget(&renderer_, previousTarget);
    if (copied != 0) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    return copy;
}

}  // namespace chitayka
