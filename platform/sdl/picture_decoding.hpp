#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"

namespace chitayka {

// Decoded pictures by resource path ("ImagesLetter/кот"), not yet textures of any renderer.
using DecodedPictures = std::map<std::string, SurfaceHandle, std::less<>>;

// A packaged picture's file ("ImagesLetter/кот.png") by its resource path.
inline std::string pictureFile(const std::string& path) { return path + ".png"; }

// The picture's pixels from its file's bytes; null when they are no picture.
SurfaceHandle decodePicture(const std::optional<std::string>& bytes);

// Every one of `files` decoded, side by side on up to eight threads (this one among
// them): null for those that are no picture. Decoding touches nothing shared.
std::vector<SurfaceHandle> decodeSideBySide(const std::vector<std::optional<std::string>>& files);

using ReadPackagedFile = std::function<std::optional<std::string>(const std::string& file)>;
// The pictures at `paths`, read through `read` and decoded side by side; those that are
// missing or no picture are left out.
DecodedPictures decodePictures(const std::vector<std::string>& paths, const ReadPackagedFile& read);

}  // namespace chitayka
