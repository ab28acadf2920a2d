#include "platform/sdl/renderer_setup.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/sdl/display_gpu.hpp"
#include "platform/sdl/driver_libraries.hpp"

namespace chitayka {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without GL's headers
using GlGetString = const unsigned char* (*)(unsigned name);

// SDL's GL renderers leave their context current: GL names what it draws with.
std::string glRendererOf(const char* driver)
{
    if (std::strncmp(driver, "opengl", 6) != 0) return {};
    auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string{};
}

AcceleratedRenderer describe(SDL_Renderer& renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || !info.name) return {"unknown", false, {}};
    return {info.name, (info.flags & SDL_RENDERER_SOFTWARE) != 0, glRendererOf(info.name)};
}

bool presentsWithVsync(SDL_Renderer& renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// A fresh window surface has no memory behind it yet: the first frame would take a page
// fault for every 4 KiB it paints (a thousand at 1280 × 800). Asked for in one go, the
// kernel backs it a quarter sooner. Only the pages are asked for, no pixel is written;
// a kernel without MADV_POPULATE_WRITE (before Linux 5.14) leaves it to the faults. The
// asking takes milliseconds of its own, spent beside the work that comes before the paint.
std::future<void> backWithMemory([[maybe_unused]] const SDL_Surface& surface)
{
#ifdef MADV_POPULATE_WRITE
    if (!surface.pixels || surface.pitch <= 0 || surface.h <= 0) return {};
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    auto start = reinterpret_cast<std::uintptr_t>(surface.pixels);
    auto end = start + static_cast<std::uintptr_t>(surface.pitch) * static_cast<std::uintptr_t>(surface.h);
    start &= ~(page - 1);  // madvise takes whole pages
    return std::async(std::launch::async,
                      [start, end] { madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE); });
#else
    return {};
#endif
}

}  // namespace

OpenedRenderer openRenderer(SDL_Window& window, RendererRequest request)
{
    RendererHandle accelerated;
    auto tryAccelerated = [&]() -> std::optional<AcceleratedRenderer> {
        DriverLibraries driver;
        accelerated.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        driver.keepLoadedUntilExit();
        if (!accelerated) return std::nullopt;
        return describe(*accelerated);
    };
    bool gpu = request != RendererRequest::Automatic || displayHasGpu(window);
    RendererChoice choice = chooseRenderer(request, gpu, tryAccelerated);
    if (!choice.software && accelerated) {
        bool vsync = presentsWithVsync(*accelerated);
        return {std::move(accelerated), nullptr, vsync, choice.reason, {}};
    }
    accelerated.reset();
    OpenedRenderer software = openSoftwareRenderer(window);
    if (!software.renderer) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    software.choice = choice.reason;
    return software;
}

OpenedRenderer openSoftwareRenderer(SDL_Window& window)
{
    // The surface is the window system's own framebuffer, not a GL texture that SDL would
    // otherwise set up behind it: the software path needs no GL at all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* pixels = SDL_GetWindowSurface(&window);
    if (!pixels) return {};
    std::future<void> backed = backWithMemory(*pixels);
    RendererHandle renderer(SDL_CreateSoftwareRenderer(pixels));
    if (!renderer) return {};
    return {std::move(renderer), pixels, false, {}, std::move(backed)};
}

}  // namespace chitayka
