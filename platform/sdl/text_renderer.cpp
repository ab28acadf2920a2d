#include "platform/sdl/text_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/text_layout.hpp"

namespace chitayka {

namespace {

// More sizes than this at once only happens while a label's size is tweened; start afresh then.
constexpr std::size_t kMaxOpenFonts = 48;

int pixelsOf(float referenceSize, float scale)
{
    return std::max(1, static_cast<int>(std::lround(referenceSize * scale)));
}

// A thin outline still shows: at least one pixel.
int outlinePixelsOf(const TextRequest& request)
{
    return request.outlineWidth > 0 ? pixelsOf(request.outlineWidth, request.scale) : 0;
}

int lineWidth(TTF_Font* font, std::string_view line)
{
    if (line.empty()) return 0;
    int width = 0;
    int height = 0;
    std::string text(line);
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

std::vector<std::string> wrapIn(TTF_Font* font, const std::string& text, int width)
{
    return wrapWords(text, width, [font](std::string_view line) { return lineWidth(font, line); });
}

// The height of lines set one line skip apart, the last one as tall as the font.
int blockHeight(TTF_Font* font, std::size_t lineCount)
{
    if (lineCount == 0) return 0;
    return static_cast<int>(lineCount - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
}

bool fitsBox(TTF_Font* font, const std::vector<std::string>& lines, int boxWidth, int boxHeight)
{
    if (blockHeight(font, lines.size()) > boxHeight) return false;
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return lineWidth(font, line) <= boxWidth; });
}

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

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += lines[i];
    }
    return joined;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer& renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile))
{
}

TextRenderer::KeyView TextRenderer::keyOf(const TextRequest& request)
{
    // A fixed size is known in pixels; a best fit depends on the range, the box height and the scale.
    if (!request.bestFit)
        return {request.text, static_cast<int>(request.hAlign), false, request.boxWidth, 0,
                pixelsOf(request.fontSize, request.scale), 0, 0, outlinePixelsOf(request)};
    return {request.text, static_cast<int>(request.hAlign), true, request.boxWidth, request.boxHeight,
            static_cast<int>(std::lround(request.minSize)), static_cast<int>(std::lround(request.maxSize)),
            static_cast<int>(std::lround(request.scale * 1000)), outlinePixelsOf(request)};
}

const RenderedText* TextRenderer::render(const TextRequest& request, double now)
{
    if (!hasFont() || isBlank(request.text)) return nullptr;
    KeyView key = keyOf(request);
    auto found = cache_.find(key);
    if (found == cache_.end()) found = cache_.emplace(Key(key), draw(request)).first;
    found->second.lastUsed = now;
    return found->second.texture ? &found->second : nullptr;
}

void TextRenderer::dropUnusedSince(double cutoff)
{
    std::erase_if(cache_, [cutoff](const auto& entry) { return entry.second.lastUsed < cutoff; });
}

TTF_Font* TextRenderer::fontOfPixelSize(int pixels)
{
    if (auto found = fonts_.find(pixels); found != fonts_.end()) return found->second.get();
    if (fonts_.size() >= kMaxOpenFonts) fonts_.clear();
    SDL_RWops* stream = SDL_RWFromConstMem(fontFile_.data(), static_cast<int>(fontFile_.size()));
    if (!stream) return nullptr;
    FontHandle font(TTF_OpenFontRW(stream, 1, pixels));
    if (!font) return nullptr;
    return fonts_.emplace(pixels, std::move(font)).first->second.get();
}

int TextRenderer::fittingPixelSize(const TextRequest& request)
{
    int minSize = static_cast<int>(std::lround(request.minSize));
    int maxSize = std::max(minSize, static_cast<int>(std::lround(request.maxSize)));
    int size = largestFittingSize(minSize, maxSize, [&](int candidate) {
        TTF_Font* font = fontOfPixelSize(pixelsOf(static_cast<float>(candidate), request.scale));
        return font && fitsBox(font, wrapIn(font, request.text, request.boxWidth), request.boxWidth,
                               request.boxHeight);
    });
    return pixelsOf(static_cast<float>(size), request.scale);
}

RenderedText TextRenderer::draw(const TextRequest& request)
{
    int pixels = request.bestFit ? fittingPixelSize(request) : pixelsOf(request.fontSize, request.scale);
    TTF_Font* font = fontOfPixelSize(pixels);
    if (!font) return {};
    std::string laidOut = joinLines(wrapIn(font, request.text, request.boxWidth));
    TTF_SetFontWrappedAlign(font, wrappedAlignOf(request.hAlign));
    RenderedText rendered;
    rendered.texture = textureOf(font, laidOut, &rendered.width, &rendered.height);
    if (!rendered.texture) return {};
    if (int outline = outlinePixelsOf(request); outline > 0) {
        // The font is shared by every label of its size: its outline is set only for this drawing.
        TTF_SetFontOutline(font, outline);
        rendered.outline = textureOf(font, laidOut, &rendered.outlineWidth, &rendered.outlineHeight);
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
