#include "platform/sdl/window_pictures.hpp"

#include <algorithm>
#include <utility>

#include "platform/sdl/panel_raster.hpp"

namespace chitayka {

namespace {

std::size_t pixelsOf(const std::optional<PictureRows>& rows)
{
    return rows ? static_cast<std::size_t>(rows->width()) * static_cast<std::size_t>(rows->height()) : 0;
}

}  // namespace

bool WindowPictures::draw(SDL_Texture& copy, SDL_Point at, double now)
{
    if (!windowPixels_ || SDL_GetRenderTarget(&renderer_) != nullptr || !canRasteriseInto(*windowPixels_)) return false;
    const PictureRows* rows = rowsOf(copy, at, now);
    if (!rows) return false;
    // What the renderer has queued lies under the picture: it goes to the pixels first.
    SDL_RenderFlush(&renderer_);
    rows->draw(*windowPixels_, clip_, at);
    return true;
}

const PictureRows* WindowPictures::rowsOf(SDL_Texture& copy, SDL_Point at, double now)
{
    std::uintptr_t mark = markOf(copy);
    auto found = std::find_if(entries_.begin(), entries_.end(), [mark](const Entry& entry) { return entry.mark == mark; });
    if (found == entries_.end()) {
        entries_.push_back({mark, std::nullopt, at, now, now});
        return nullptr;
    }
    found->lastUsed = now;
    if (found->rows) return &*found->rows;
    // Read back only once it stands still, drawn again where an earlier frame drew it: one
    // that moves is in the dirty rectangles anyway, and one that grows or shrinks has a new
    // copy every frame.
    if (at.x != found->at.x || at.y != found->at.y) {
        found->at = at;
        found->since = now;
    }
    if (found->since == now) return nullptr;
    Uint32 format = 0;
    int width = 0, height = 0;
    if (SDL_QueryTexture(&copy, &format, nullptr, &width, &height) != 0 || format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels == 0) return nullptr;
    makeRoomFor(pixels, now);
    if (pixelsHeld_ + pixels > kMostPixels) return nullptr;
    // Read back as it is: SDL keeps the window's viewport and clip rectangle aside meanwhile.
    std::vector<std::uint32_t> read(pixels);
    SDL_Texture* previousTarget = SDL_GetRenderTarget(&renderer_);
    bool readBack = SDL_SetRenderTarget(&renderer_, &copy) == 0 &&
                    SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(), width * 4) == 0;
    SDL_SetRenderTarget(&renderer_, previousTarget);
    if (!readBack) return nullptr;
    // Found again, as room may have been made: the entries may have moved.
    found = std::find_if(entries_.begin(), entries_.end(), [mark](const Entry& entry) { return entry.mark == mark; });
    found->rows.emplace(std::move(read), width, height);
    pixelsHeld_ += pixels;
    return &*found->rows;
}

// SDL starts every texture with no user data: a copy made where a freed one was is never taken for it.
std::uintptr_t WindowPictures::markOf(SDL_Texture& copy)
{
    auto mark = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(&copy));
    if (mark == 0) {
        mark = ++lastMark_;
        SDL_SetTextureUserData(&copy, reinterpret_cast<void*>(mark));
    }
    return mark;
}

// The least recently drawn go first; what this frame draws stays (and SDL draws what does not fit then).
void WindowPictures::makeRoomFor(std::size_t pixels, double now)
{
    while (pixelsHeld_ + pixels > kMostPixels) {
        auto oldest = entries_.end();
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
            if (entry->rows && (oldest == entries_.end() || entry->lastUsed < oldest->lastUsed)) oldest = entry;
        if (oldest == entries_.end() || oldest->lastUsed >= now) return;
        pixelsHeld_ -= pixelsOf(oldest->rows);
        oldest->rows.reset();
    }
}

void WindowPictures::dropUnusedSince(double cutoff)
{
    std::erase_if(entries_, [&](const Entry& entry) {
        if (entry.lastUsed >= cutoff) return false;
        pixelsHeld_ -= pixelsOf(entry.rows);
        return true;
    });
}

}  // namespace chitayka
