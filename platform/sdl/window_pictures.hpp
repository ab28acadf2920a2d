#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/picture_rows.hpp"

namespace chitayka {

// Copies of pictures (see TextureCopies) blended straight into the window's
// pixels, where the software renderer draws into them, when a frame draws only its dirty
// rectangles: the same pixels as SDL's blend of the copy, without SDL's per-pixel tests
// over the copy's transparent corners, nor a call through its queue of commands for each
// rectangle: the menu's sun, under its turning rays. Each copy's pixels are read back once it
// stands still, and kept while frames draw it, within a budget of pixels, the least
// recently drawn going first.
class WindowPictures {
public:
    // Room for the menu's sun and a little more: what it saves is worth less than memory.
    static constexpr std::size_t kMostPixels = std::size_t{1} << 16;  // 256 kB

    explicit WindowPictures(SDL_Renderer& renderer) : renderer_(renderer) {}

    // The pixels that the renderer draws into when it draws into the window (null: none, as on a GPU).
    void setWindowPixels(SDL_Surface* pixels) { windowPixels_ = pixels; }
    void setClip(const SDL_Rect& clip) { clip_ = clip; }

    // Draws `copy` upright, unscaled and unmodulated, its upper-left corner at `at`, within
    // the clip; false where it cannot, and SDL must.
    bool draw(SDL_Texture& copy, SDL_Point at, double now);
    // Lets go of the pixels of copies that no frame has drawn for a while.
    void dropUnusedSince(double cutoff);

    std::size_t pixelsHeld() const { return pixelsHeld_; }

private:
    struct Entry {
        std::uintptr_t mark = 0;
        std::optional<PictureRows> rows;  // read back once it stands still
        SDL_Point at{};    // where it was drawn last
        double since = 0;  // since when it has been drawn there
        double lastUsed = 0;
    };

    const PictureRows* rowsOf(SDL_Texture& copy, SDL_Point at, double now);
    std::uintptr_t markOf(SDL_Texture& copy);
    void makeRoomFor(std::size_t pixels, double now);

    SDL_Renderer& renderer_;
    SDL_Surface* windowPixels_ = nullptr;
    SDL_Rect clip_{};
    std::uintptr_t lastMark_ = 0;
    std::size_t pixelsHeld_ = 0;
    // Few: looked through one by one.
    std::vector<Entry> entries_;
};

}  // namespace chitayka
