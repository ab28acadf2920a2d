#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/motion/animation.hpp"

namespace chitayka {

// Reads the value of an animator's "animations" field, every member of every tween
// checked for its form and bounds. Nullopt when something is wrong, with one line in
// `problem`: animation "move", tween 2 (punchScale): "duration" must be ..., got "fast".
std::optional<Animations> readAnimations(const nlohmann::json& value, std::string& problem);

}  // namespace chitayka
