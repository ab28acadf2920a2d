#include "platform/sdl/picture_decoding.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <thread>

namespace chitayka {

namespace {

constexpr std::size_t kMostDecodersAtOnce = 8;

}  // namespace

SurfaceHandle decodePicture(const std::optional<std::string>& bytes)
{
    if (!bytes || bytes->empty()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!stream) return nullptr;
    return SurfaceHandle(IMG_Load_RW(stream, 1));
}

std::vector<SurfaceHandle> decodeSideBySide(const std::vector<std::optional<std::string>>& files)
{
    std::vector<SurfaceHandle> decoded(files.size());
    if (files.empty()) return decoded;
    std::size_t helpers = std::min(kMostDecodersAtOnce, files.size()) - 1;
    auto decodeEvery = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < files.size(); i += step) decoded[i] = decodePicture(files[i]);
    };
    std::vector<std::thread> threads;
    for (std::size_t h = 1; h <= helpers; ++h)
        threads.emplace_back([&decodeEvery, h, helpers] {
            decodeEvery(h, helpers + 1);
            SDL_TLSCleanup();  // what SDL keeps for the thread, such as the error a broken picture set
        });
    decodeEvery(0, helpers + 1);
    for (std::thread& thread : threads) thread.join();
#ifdef __GLIBC__
    // What the decoding freed goes back to the system: the helpers' memory pools (their own,
    // unless the window has all threads share one) would otherwise keep it.
    if (helpers > 0) malloc_trim(0);
#endif
    return decoded;
}

DecodedPictures decodePictures(const std::vector<std::string>& paths, const ReadPackagedFile& read)
{
    std::vector<std::optional<std::string>> files;
    for (const std::string& path : paths) files.push_back(read(pictureFile(path)));
    std::vector<SurfaceHandle> decoded = decodeSideBySide(files);
    DecodedPictures pictures;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (decoded[i]) pictures.emplace(paths[i], std::move(decoded[i]));
    return pictures;
}

}  // namespace chitayka
