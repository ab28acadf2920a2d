#pragma once

#include <memory>
#include <string>

namespace chitayka {

class Node;
class LayoutLoader;
struct TemplateSource;

// A stored node tree from a layout. Copying it under a parent builds a fresh
// subtree with fresh components and behaviours, which then wake and start.
class Template {
public:
    Template() = default;
    explicit Template(std::shared_ptr<const TemplateSource> source) : source_(std::move(source)) {}
    explicit operator bool() const { return source_ != nullptr; }
    const std::string& name() const;
    // Builds a copy as the last child of `parent`; null when the template is empty or broken.
    Node* instantiate(Node& parent) const;

private:
    std::shared_ptr<const TemplateSource> source_;
};

}  // namespace chitayka
