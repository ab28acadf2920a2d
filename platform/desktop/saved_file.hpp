#pragma once

#include <string>

#include "platform/backend.hpp"

namespace chitayka {

// Writes `text` as the file `name` in `folder` (made if missing), through a temporary
// file renamed over it, so that a crash never leaves half a file under that name.
// `name` is a plain file name: one that climbs out of the folder is refused.
SavedFile writeIntoFolder(const std::string& folder, const std::string& name, const std::string& text);

}  // namespace chitayka
