#pragma once

#include <string>

namespace chitayka {

// The temporary files that a write of the settings file goes through: "NAME.tmp-"
// and six letters or digits of mkostemp's, beside the settings file.

// The template that mkostemp fills in for a write of `settingsPath`.
std::string temporaryTemplateFor(const std::string& settingsPath);

// Removes the temporary files that writes cut short (the game killed mid-write) left
// beside `settingsPath`. Only regular files of exactly that pattern in that folder go;
// a link is never followed nor removed, and nothing in a subfolder is looked at.
// Gives how many were removed.
int removeStaleTemporaries(const std::string& settingsPath);

}  // namespace chitayka
