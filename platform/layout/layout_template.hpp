#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/layout/layout_document.hpp"
#include "platform/scene/template.hpp"

namespace chitayka {

// One template of one layout document. Each copy is built and bound afresh from the
// document, so a template copied long after its screen was loaded still finds its classes.
class LayoutTemplate final : public TemplateSource {
public:
    LayoutTemplate(std::shared_ptr<const LayoutDocument> document, std::string name)
        : document_(std::move(document)), name_(std::move(name))
    {
    }

    const std::string& name() const override { return name_; }
    std::unique_ptr<Node> build(std::vector<std::string>& errors) const override;

private:
    std::shared_ptr<const LayoutDocument> document_;
    std::string name_;
};

}  // namespace chitayka
