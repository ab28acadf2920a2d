#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/component_registry.hpp"
#include "platform/services/resources.hpp"

namespace chitayka {

// One parsed layout file and what building from it needs. Templates share it, so
// a template copied long after its screen was loaded still finds its classes.
struct LayoutDocument {
    std::string file;  // for error lines: "layouts/Menu.json"
    nlohmann::json json;
    std::shared_ptr<const ComponentRegistry> registry;
    Resources resources;

    // The node of the template `name`, or null.
    const nlohmann::json* findTemplate(std::string_view name) const
    {
        auto templates = json.find("templates");
        if (templates == json.end() || !templates->is_object()) return nullptr;
        auto found = templates->find(name);
        return found == templates->end() ? nullptr : &*found;
    }
};

}  // namespace chitayka
