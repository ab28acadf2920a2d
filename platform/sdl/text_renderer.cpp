#include "platform/sdl/text_renderer.hpp"

#include <algorithm>
#include <iterator>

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
    return {request.laidOut, request.pixelSize, static_cast<int>(request.hAlign), request.outlinePixels};
}

const RenderedText* TextRenderer::render(const TextRequest& request, double now)
{
    if (!fonts_.hasFont() || isBlank(request.laidOut)) return nullptr;
    KeyView key = keyOf(request);
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        found = cache_.emplace(Key(key), draw(request)).first;
        found->second.lastUsed = now;  // this frame's: the room is made among the others
        pixelsHeld_ += pixelsOf(found->second);
        makeRoom(now);
    }
    found->second.lastUsed = now;
    return found->second.texture ? &found->second : nullptr;
}

void TextRenderer::dropUnusedSince(double cutoff)
{
    for (auto entry = cache_.begin(); entry != cache_.end();) {
        auto next = std::next(entry);
        if (entry->second.lastUsed < cutoff) erase(entry);
        entry = next;
    }
}

std::size_t TextRenderer::pixelsOf(const RenderedText& rendered)
{
    auto area = [](int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); };
    return (rendered.texture ? area(rendered.width, rendered.height) : 0) +
           (rendered.outline ? area(rendered.outlineWidth, rendered.outlineHeight) : 0);
}

void TextRenderer::makeRoom(double now)
{
    // What this frame draws stays, past the budget if need be: dropping it would only
    // make it again next frame.
    while (pixelsHeld_ > pixelBudget_) {
        auto oldest = std::min_element(cache_.begin(), cache_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        if (oldest == cache_.end() || oldest->second.lastUsed >= now) return;
        erase(oldest);
    }
}

void TextRenderer::erase(Entries::iterator entry)
{
    pixelsHeld_ -= pixelsOf(entry->second);
    cache_.erase(entry);
}

RenderedText TextRenderer::draw(const TextRequest& request)
{
    TTF_Font* font = fonts_.atPixelSize(request.pixelSize);
    if (!font) return {};
    TTF_SetFontWrappedAlign(font, wrappedAlignOf(request.hAlign));
    RenderedText rendered;
    rendered.texture = textureOf(font, request.laidOut, &rendered.width, &rendered.height);
    if (!rendered.texture) return {};
    if (request.outlinePixels > 0) {
        // The font is shared by every label of its size: its outline is set only for this drawing.
        TTF_SetFontOutline(font, request.outlinePixels);
        rendered.outline = textureOf(font, request.laidOut, &rendered.outlineWidth, &rendered.outlineHeight);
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
