/*
 * Keeps factories by name and builds a fresh component on request; a later factory of the same
 * name takes the place of the earlier.
 */
#include "platform/scene/component_registry.hpp"

namespace chitayka {

void ComponentRegistry::add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

bool ComponentRegistry::has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const
{
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::names() const
{
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

}  // namespace chitayka
