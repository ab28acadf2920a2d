#pragma once

#include <string>
#include <variant>

namespace chitayka {

class Node;
class FieldBinder;

// The argument of a named message.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;

// Something that hangs on a node. The node owns it; it lives as long as the node.
class Component {
public:
    virtual ~Component() = default;
    Node& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled, and its node active in the hierarchy.
    bool isLive() const;
    // Declares the fields that a layout may set, by name (see FieldBinder).
    virtual void bindFields(FieldBinder&) {}

private:
    friend class Node;
    Node* node_ = nullptr;
    bool enabled_ = true;
};

}  // namespace chitayka
