/*
 * Reads PNG pictures from memory into surfaces and writes packed pixels out as PNG files. Reading
 * goes in two steps, since the surface can only be made once the header has given the size; the
 * pixels then land straight in it.
 */
#include "platform/sdl/png_file.hpp"

#include <png.h>

#include <vector>

namespace chitayka {

SurfaceHandle decodePng(std::string_view bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        SDL_SetError("not a PNG picture: %s", image.message);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;  // bytes R, G, B, A: SDL's RGBA32
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                         static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        // Between the two steps the image still holds libpng's reading state; the finishing call
        // below frees it itself, even on failure.
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        SDL_SetError("damaged PNG picture: %s", image.message);
        return nullptr;
    }
    return surface;
}

bool writeRgbPng(const std::uint32_t* pixels, int width, int height, const std::string& path, std::string& error)
{
    std::vector<png_byte> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height); i < n; ++i) {
        // 0x00336699 becomes the bytes 0x33, 0x66, 0x99; the top byte is dropped.
        rgb[3 * i] = static_cast<png_byte>(pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<png_byte>(pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<png_byte>(pixels[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows follow one another without padding.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}

}  // namespace chitayka
