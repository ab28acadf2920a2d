/*
 * Prepares a picture once so that it can be blended into a surface many times at little cost. The
 * constructor multiplies the colours by their alpha and notes which columns of each row show. What
 * is left for draw is to clip, scale the pixels beneath by the remaining alpha and add the two.
 */
#include "platform/sdl/picture_rows.hpp"

#include <algorithm>
#include <utility>

namespace chitayka {

namespace {

constexpr std::uint32_t kTopByte = 0xff000000;
constexpr std::uint32_t kOuterChannels = 0x00ff00ff;
constexpr std::uint32_t kMiddleChannel = 0x0000ff00;

// Each colour channel times `alpha`, over 256 and rounded down, two channels at a time:
// the share of the blend that SDL's software renderer takes of either side.
std::uint32_t share(std::uint32_t pixel, std::uint32_t alpha)
{
    return (((pixel & kOuterChannels) * alpha >> 8) & kOuterChannels) | (((pixel & kMiddleChannel) * alpha >> 8) & kMiddleChannel);
}

std::uint32_t kept(std::uint32_t pixel)
{
    std::uint32_t alpha = pixel >> 24;
    // Opaque pixels skip the multiplication, which would darken them: 255 * 255 >> 8 is 254.
    return alpha == 255 ? pixel : share(pixel, alpha) | (alpha << 24);
}

std::uint32_t* rowOf(SDL_Surface& surface, int y)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

}  // namespace

PictureRows::PictureRows(std::vector<std::uint32_t> pixels, int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), rows_(static_cast<std::size_t>(height_)), pixels_(std::move(pixels))
{
    // Missing pixels are filled with zeros, which are transparent, so each row can be read in
    // full.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
        Span& span = rows_[static_cast<std::size_t>(y)];
        // A row where nothing shows stays at [width_, 0), which draw takes as empty and skips.
        span.from = width_;
        for (int x = 0; x < width_; ++x) {
            if (row[x] >> 24 != 0) {
                span.from = std::min(span.from, x);
                span.to = x + 1;
            }
            row[x] = kept(row[x]);
        }
    }
}

void PictureRows::draw(SDL_Surface& target, const SDL_Rect& clip, SDL_Point at) const
{
    SDL_Rect picture{at.x, at.y, width_, height_};
    SDL_Rect surfaceArea{0, 0, target.w, target.h}, inClip{}, area{};
    if (!SDL_IntersectRect(&clip, &surfaceArea, &inClip) || !SDL_IntersectRect(&inClip, &picture, &area)) return;
    // With at.x = -5, a width of 20 and a clip from column 0, these are 5 and 20.
    int from = area.x - at.x, to = area.x + area.w - at.x;  // the picture's columns within the clip
    for (int y = area.y; y < area.y + area.h; ++y) {
        int row = y - at.y;
        const Span& span = rows_[static_cast<std::size_t>(row)];
        int first = std::max(span.from, from), last = std::min(span.to, to);
        if (first >= last) continue;
        const std::uint32_t* source = pixels_.data() + static_cast<std::ptrdiff_t>(row) * width_;
        std::uint32_t* pixels = rowOf(target, y) + at.x;
        for (int x = first; x < last; ++x) {
            std::uint32_t pixel = source[x], alpha = pixel >> 24;
            // The sum below cannot carry into the next channel: at alpha 128 a white pixel brings
            // 127 and a white background 126, 253 in all.
            if (alpha == 255)
                pixels[x] = pixel;
            else if (alpha != 0)
                pixels[x] = ((pixel & ~kTopByte) + share(pixels[x], 255 - alpha)) | kTopByte;
        }
    }
}

}  // namespace chitayka
