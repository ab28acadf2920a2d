#pragma once

#include <string>

namespace chitayka {

// Only web and store links leave the game: a link of any other kind (a file, a
// program, a script) is never opened, whatever a layout says.
bool isOpenableLink(const std::string& link);

}  // namespace chitayka
