#pragma once

#include "platform/math.hpp"

// The colours in which the word games judge a word or a letter.
namespace chitayka::word_colours {

inline constexpr Color kRight{34 / 255.0f, 1, 90 / 255.0f, 1};
inline constexpr Color kWrong{1, 0, 0, 1};
inline constexpr Color kWhite{1, 1, 1, 1};

}  // namespace chitayka::word_colours
