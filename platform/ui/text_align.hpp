#pragma once

namespace chitayka {

// Where a label's lines sit in its rectangle.
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

}  // namespace chitayka
