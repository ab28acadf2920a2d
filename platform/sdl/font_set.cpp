/*
 * Opens the font once per pixel size, on first use, and measures text with the cached result; all
 * three measuring methods go through atPixelSize.
 */
#include "platform/sdl/font_set.hpp"

namespace chitayka {

namespace {

// More sizes than this at once only happens while a label's size is tweened; start afresh then.
constexpr std::size_t kMaxOpenFonts = 48;

}  // namespace

TTF_Font* FontSet::atPixelSize(int pixels)
{
    if (!hasFont()) return nullptr;
    if (auto found = fonts_.find(pixels); found != fonts_.end()) return found->second.get();
    // A 49th size closes the 48 open ones, so a pointer returned earlier must not be kept across
    // calls for other sizes.
    if (fonts_.size() >= kMaxOpenFonts) fonts_.clear();
    SDL_RWops* stream = SDL_RWFromConstMem(fontFile_.data(), static_cast<int>(fontFile_.size()));
    if (!stream) return nullptr;
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
    FontHandle font(TTF_OpenFontRW(stream, 1, pixels));
    if (!font) return nullptr;
    return fonts_.emplace(pixels, std::move(font)).first->second.get();
}

int FontSet::lineWidth(std::string_view line, int pixelSize)
{
    TTF_Font* font = atPixelSize(pixelSize);
    if (!font || line.empty()) return 0;
    int width = 0;
    int height = 0;
    // A string_view need not end in a zero byte, which TTF_SizeUTF8 relies on.
    std::string text(line);
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

int FontSet::lineHeight(int pixelSize)
{
    TTF_Font* font = atPixelSize(pixelSize);
    return font ? TTF_FontHeight(font) : pixelSize;
}

int FontSet::lineSkip(int pixelSize)
{
    TTF_Font* font = atPixelSize(pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

}  // namespace chitayka
