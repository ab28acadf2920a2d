#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace chitayka::word_fit {

// What keeps `word` off a game's slots or buttons, for a log line: nothing to show
// ("empty", "blank"), or more letters than the screen has room for, `maxLetters`.
// Nothing when it fits.
std::optional<std::string> problemOf(const std::string& word, size_t maxLetters);

}  // namespace chitayka::word_fit
