#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chitayka {

// A picture's pixels kept to be blended straight into a surface, exactly as SDL's
// software renderer blends its texture there (per-pixel alpha, no colour or alpha
// modulation): an opaque pixel copied, a see-through one blended, a transparent one
// left alone. Each row keeps where its first and last pixels that show are, so that
// the transparent ends of a row (the corners around a round picture) are never
// looked at; the colours are kept multiplied by their alpha, as the blend takes them.
// SDL would read and test every pixel of the texture within the clip.
class PictureRows {
public:
    // From ARGB8888 pixels, row after row, which it keeps (in the form it draws them from).
    PictureRows(std::vector<std::uint32_t> pixels, int width, int height);

    // With the picture's upper-left corner at `at`; nothing outside `clip` is touched.
    void draw(SDL_Surface& target, const SDL_Rect& clip, SDL_Point at) const;
    std::size_t bytes() const { return rows_.size() * sizeof(Span) + pixels_.size() * sizeof(std::uint32_t); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Span {
        int from = 0;  // the columns [from, to) hold every pixel of the row that shows
        int to = 0;
    };

    int width_;
    int height_;
    std::vector<Span> rows_;
    // An opaque pixel as it is; any other with its colour channels times its alpha, over 256.
    std::vector<std::uint32_t> pixels_;
};

}  // namespace chitayka
