#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.hpp"

namespace chitayka {

// Component classes by the names layouts give in "type". The layout loader registers
// the built-ins (platform/layout/builtin_components.hpp); the app adds its own classes:
// `registry.add<MenuScript>("MenuScript")`.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add(std::string name)
    {
        add(std::move(name), [] { return std::make_unique<T>(); });
    }
    // A later class of the same name replaces the earlier one.
    void add(std::string name, Factory factory);
    bool has(std::string_view name) const;
    // A fresh component of that class; null for a name nobody registered.
    std::unique_ptr<Component> create(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace chitayka
