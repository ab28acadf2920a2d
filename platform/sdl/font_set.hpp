#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/ui/label_layout.hpp"

namespace chitayka {

// The packaged font at every pixel size asked for, opened from its bytes with SDL_ttf:
// what labels are measured with (the engine wraps and fits them by it) and drawn in.
// It needs no renderer, so it outlives any that the window makes anew.
class FontSet : public TextMeasure {
public:
    // The font file's bytes; they stay here for as long as any font made from them.
    explicit FontSet(std::string fontFile) : fontFile_(std::move(fontFile)) {}

    // Null when there is no font, or it can't be opened at that size.
    TTF_Font* atPixelSize(int pixels);
    bool hasFont() const { return !fontFile_.empty(); }

    int lineWidth(std::string_view line, int pixelSize) override;
    int lineHeight(int pixelSize) override;
    int lineSkip(int pixelSize) override;

private:
    std::string fontFile_;
    std::map<int, FontHandle> fonts_;  // by pixel size; declared after the bytes they read
};

}  // namespace chitayka
