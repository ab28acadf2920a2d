#pragma once
// platform/layout (layer 3): screen layouts: documents and the pieces they include, the
// loader with its checks, the builder, reading the fields (an animator's animations too),
// template copies, the built-in components by name.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component_registry.hpp"
#include "platform/scene/node.hpp"
#include "platform/services/resources.hpp"

namespace chitayka {

class Behaviour;

// What a layout file builds: its roots, ready for the engine, or what is wrong with it.
struct LoadedLayout {
    std::vector<std::unique_ptr<Node>> roots;
    // The behaviour of the class the layout names as its controller, inside `roots`;
    // null when the layout names none.
    Behaviour* controller = nullptr;
    // One line each, naming the file, the node path and the field. No roots when there are any.
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
    std::string errorText() const;
};

// Reads layout files: parses, joins in the pieces they include, builds the trees,
// binds the fields and checks the whole file, templates and pieces included
// (docs/layouts.md describes the format). Nothing is woken or started here.
class LayoutLoader {
public:
    // The built-in components are registered from the start.
    explicit LayoutLoader(const Resources& resources);

    ComponentRegistry& registry() { return *registry_; }
    const ComponentRegistry& registry() const { return *registry_; }

    // `file` names the layout in error lines ("layouts/Menu.json"); its pieces are read
    // through the resources from the folder of layouts. Never throws.
    LoadedLayout load(const std::string& file, const std::string& text) const;

private:
    std::shared_ptr<ComponentRegistry> registry_;
    Resources resources_;
};

}  // namespace chitayka
