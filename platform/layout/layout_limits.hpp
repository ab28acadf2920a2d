#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace chitayka::layout_limits {

// What a layout may ask for. Past these a layout is refused with one clear line,
// found before anything recurses that deep or allocates that much, so that a
// damaged file can neither overflow the stack nor eat the memory of the machine.

// Levels of nodes below a root, template copies included.
inline constexpr int kMaxNodeDepth = 256;
// Nodes of one screen or one template, every template copy counted.
inline constexpr size_t kMaxNodes = 100'000;
// Levels of JSON arrays and objects in one file: room for kMaxNodeDepth levels of
// nodes (an object and its "children" array each) and the values on the deepest.
inline constexpr int kMaxJsonDepth = 2 * kMaxNodeDepth + 16;
// Error lines of one load; a file with more is told so in the last line.
inline constexpr size_t kMaxErrorLines = 100;
// True while `errors` has room for one more line. Past the limit a load stops
// writing lines (and with them the paths they name); the loader says so at the end.
inline bool roomForError(const std::vector<std::string>& errors) { return errors.size() < kMaxErrorLines; }
// The canvas's reference size, on either axis, in reference pixels.
inline constexpr float kMaxReferenceSide = 16384;

}  // namespace chitayka::layout_limits
