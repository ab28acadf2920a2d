#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/math.hpp"

namespace chitayka {

// Readers for the small value forms of layout files. Each answers false, leaving
// `out` alone, when the JSON value has another form. A number must fit a float.
bool readNumber(const nlohmann::json& value, float& out);
// A whole number that fits an int.
bool readInteger(const nlohmann::json& value, int& out);
bool readVec2(const nlohmann::json& value, Vec2& out);
bool readVec3(const nlohmann::json& value, Vec3& out);
// "#rrggbb" or "#rrggbbaa".
bool readColor(const nlohmann::json& value, Color& out);

// A short quotation of a value for an error line. It reads no more of the value
// than it quotes, and never recurses, however deep or long the value.
std::string quoteJson(const nlohmann::json& value);

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is for people.
std::string withoutJsonTag(const std::string& message);

// True when arrays and objects nest more than `levels` deep in `value` (a bare
// number is 0 levels, [1] is one). Never recurses.
bool nestsDeeperThan(const nlohmann::json& value, int levels);

}  // namespace chitayka
