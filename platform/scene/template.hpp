#pragma once

#include <memory>
#include <string>
#include <vector>

namespace chitayka {

class Node;

// What a template copies: a stored tree that builds fresh copies of itself (a
// layout's template, see platform/layout/layout_template.hpp).
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    virtual const std::string& name() const = 0;
    // A fresh copy, not yet placed anywhere; null, or with lines in `errors`, when it
    // cannot be built.
    virtual std::unique_ptr<Node> build(std::vector<std::string>& errors) const = 0;
};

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
