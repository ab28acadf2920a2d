#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/resources.hpp"

namespace chitayka {

// A layout file with the pieces it includes joined in: one document to build from.
struct JoinedLayout {
    // "roots" (the pieces' first, in the order they are included, then the file's own)
    // and "templates" (the file's and every piece's), and the file's "controller".
    nlohmann::json json;
    // Where each root and template came from, as the start of its error lines:
    // "" for the file itself, "piece \"pieces/app_manager.json\": " for a piece (one
    // such part for each level of inclusion).
    std::vector<std::string> rootSources;
    std::map<std::string, std::string> templateSources;
};

// Parses the layout `text` of `file` ("layouts/Menu.json") and joins in the pieces it
// includes, read through `resources` from the same folder of layouts. Each problem
// becomes one line in `errors`, naming the file and the piece; nothing is returned then.
std::optional<JoinedLayout> readLayout(const std::string& file, const std::string& text, const Resources& resources,
                                       std::vector<std::string>& errors);

}  // namespace chitayka
