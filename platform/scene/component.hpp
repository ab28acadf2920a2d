#pragma once

namespace chitayka {

class Node;
class FieldBinder;

// What a frame's layout and drawing look for among a node's components. A component's
// type declares its roles when it is made, and its node keeps the union of its
// components' roles: a frame walks hundreds of nodes and asks this of each, and
// would otherwise ask every component what type it is, every frame.
enum ComponentRole : unsigned {
    kLaysOutChildren = 1u << 0,  // a grid
    kGroupsPanels = 1u << 1,     // a panel group
    kDrawn = 1u << 2,            // a graphic: an image or a label
    kDrawnImage = 1u << 3,
    kDrawnText = 1u << 4,
    kCanvas = 1u << 5,           // the root of a user interface
};

// Something that hangs on a node. The node owns it; it lives as long as the node.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    // The ComponentRole bits of this component's type.
    unsigned roles() const { return roles_; }
    Node& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    // Switched on or off, the node is taken as changed.
    void setEnabled(bool enabled);
    // Enabled, and its node active in the hierarchy.
    bool isLive() const;
    // Declares the fields that a layout may set, by name (see FieldBinder).
    virtual void bindFields(FieldBinder&) {}

protected:
    explicit Component(unsigned roles) : roles_(roles) {}

private:
    friend class Node;
    Node* node_ = nullptr;
    bool enabled_ = true;
    unsigned roles_ = 0;
};

}  // namespace chitayka
