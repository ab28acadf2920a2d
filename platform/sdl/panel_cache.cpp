/*
 * Finds a panel's texture by shape and colour, or on a miss makes it from a surface drawn for that
 * key.
 */
#include "platform/sdl/panel_cache.hpp"

namespace chitayka {

PanelCache::PanelCache(SDL_Renderer& renderer, std::size_t pixelBudget) : renderer_(renderer), textures_(pixelBudget) {}

SDL_Texture* PanelCache::get(const PanelShape& shape, SDL_Color color, double now)
{
    if (shape.pixels() == 0) return nullptr;
    // Panels differing only in alpha share an entry: {255, 128, 0} gives 0xff8000 at any opacity.
    Key key{shape, (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b};
    return textures_.get(key, shape.pixels(), now, [&] { return make(shape, color); }).get();
}

TextureHandle PanelCache::make(const PanelShape& shape, SDL_Color color) const
{
    SurfaceHandle surface = surfaceOf(shape, color);
    if (!surface) return nullptr;
    TextureHandle texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    // Unblended, clear pixels outside the rounded corners would overwrite what lies beneath.
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace chitayka
