#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.hpp"

namespace chitayka {

// PNG pictures to and from memory with libpng's simplified API, which the font library
// loads already: the game's pictures are all PNG, and an image library with a codec for
// every format (TIFF, WebP, JPEG and theirs, seven libraries) cost the start a millisecond
// and a half of dynamic loading.

// The picture as an RGBA32 surface (straight alpha, as the file has it); null, with the
// reason in SDL_GetError(), when the bytes are no PNG. A file without a gamma of its own,
// as every packaged picture is, comes out byte for byte; one with is brought to sRGB.
SurfaceHandle decodePng(std::string_view bytes);

// Writes 8-bit RGB rows, `width` pixels of 0x00RRGGBB each, as a PNG file.
bool writeRgbPng(const std::uint32_t* pixels, int width, int height, const std::string& path, std::string& error);

}  // namespace chitayka
