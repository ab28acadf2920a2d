#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/math.hpp"

namespace chitayka {

// Readers for the small value forms of layout files. Each answers false, leaving
// `out` alone, when the JSON value has another form.
bool readNumber(const nlohmann::json& value, float& out);
bool readVec2(const nlohmann::json& value, Vec2& out);
bool readVec3(const nlohmann::json& value, Vec3& out);
// "#rrggbb" or "#rrggbbaa".
bool readColor(const nlohmann::json& value, Color& out);

// A short quotation of a value for an error line.
std::string quoteJson(const nlohmann::json& value);

}  // namespace chitayka
