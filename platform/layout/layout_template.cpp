/*
 * Builds and binds one copy of a named template with a builder of its own on each call, and turns
 * a thrown std::exception into an error line for the caller.
 */
#include "platform/layout/layout_template.hpp"

#include <exception>

#include "platform/layout/layout_builder.hpp"

namespace chitayka {

std::unique_ptr<Node> LayoutTemplate::build(std::vector<std::string>& errors) const
{
    std::unique_ptr<Node> copy;
    try {
        LayoutBuilder builder(document_, errors, "template \"" + name_ + "\": ");
        copy = builder.buildTemplateCopy(name_);
        if (copy) builder.bindFields();
    } catch (const std::exception& e) {
        errors.push_back(document_->file + ": template \"" + name_ + "\": " + e.what());
    }
    return copy;
}

}  // namespace chitayka
