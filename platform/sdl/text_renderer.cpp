/*
 * Turns label requests into white textures: a request becomes a key, the cache is searched for it,
 * and only a miss is drawn by SDL_ttf and uploaded to the renderer. Blank text or a lack of fonts
 * returns before the cache is touched. A failed drawing is cached too, as an empty record of no
 * pixels, so it is not repeated every frame.
 */
#include "platform/sdl/text_renderer.hpp"

namespace chitayka {

namespace {

int wrappedAlignOf(HAlign align)
{
    switch (align) {
        case HAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case HAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case HAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

bool isBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

TextRenderer::KeyView TextRenderer::keyOf(const TextRequest& request)
{
    // Whatever changes the pixels belongs in this key, or two different labels would share one
    // texture. The text is only borrowed from the request.
    return {request.laidOut, request.pixelSize, static_cast<int>(request.hAlign), request.outlinePixels};
}

const RenderedText* TextRenderer::render(const TextRequest& request, double now)
{
    if (!fonts_.hasFont() || isBlank(request.laidOut)) return nullptr;
    const RenderedText& rendered =
        cache_.getMeasured(keyOf(request), now, [&] { return draw(request); }, pixelsOf);
    return rendered.texture ? &rendered : nullptr;
}

void TextRenderer::dropUnusedSince(double cutoff) { cache_.dropUnusedSince(cutoff); }

std::size_t TextRenderer::pixelsOf(const RenderedText& rendered)
{
    auto area = [](int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); };
    // A 200 x 50 fill with a 204 x 54 outline counts 10000 + 11016 = 21016 pixels.
    return (rendered.texture ? area(rendered.width, rendered.height) : 0) +
           (rendered.outline ? area(rendered.outlineWidth, rendered.outlineHeight) : 0);
}

RenderedText TextRenderer::draw(const TextRequest& request)
{
    TTF_Font* font = fonts_.atPixelSize(request.pixelSize);
    if (!font) return {};
    // The alignment stays on the shared font, so it is set anew before each drawing.
    TTF_SetFontWrappedAlign(font, wrappedAlignOf(request.hAlign));
    RenderedText rendered;
    rendered.texture = textureOf(font, request.laidOut, &rendered.width, &rendered.height);
    if (!rendered.texture) return {};
    if (request.outlinePixels > 0) {
        // The font is shared by every label of its size: its outline is set only for this drawing.
        TTF_SetFontOutline(font, request.outlinePixels);
        // If this fails, the label is kept with its fill alone.
        rendered.outline = textureOf(font, request.laidOut, &rendered.outlineWidth, &rendered.outlineHeight);
        // Left set, the outline would widen the fill of the next label of this size.
        TTF_SetFontOutline(font, 0);
    }
    return rendered;
}

TextureHandle TextRenderer::textureOf(TTF_Font* font, const std::string& laidOut, int* width, int* height)
{
    // Wrap length 0: break only at the line breaks just put in, so what was measured is what is drawn.
    SurfaceHandle surface(TTF_RenderUTF8_Blended_Wrapped(font, laidOut.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    if (!surface) return {};
    TextureHandle texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    *width = surface->w;
    *height = surface->h;
    return texture;
}

}  // namespace chitayka
