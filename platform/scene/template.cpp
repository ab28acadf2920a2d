#include "platform/scene/template.hpp"

#include <exception>
#include <vector>

#include "platform/layout/layout_builder.hpp"
#include "platform/layout/layout_document.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/scene_host.hpp"
#include "platform/scene/wake.hpp"

namespace chitayka {

const std::string& Template::name() const
{
    static const std::string none;
    return source_ ? source_->name : none;
}

Node* Template::instantiate(Node& parent) const
{
    if (!source_) return nullptr;
    std::vector<std::string> errors;
    std::unique_ptr<Node> copy;
    try {
        LayoutBuilder builder(source_->document, errors, "template \"" + source_->name + "\": ");
        copy = builder.buildTemplateCopy(source_->name);
        if (copy) builder.bindFields();
    } catch (const std::exception& e) {
        errors.push_back(source_->document->file + ": template \"" + source_->name + "\": " + e.what());
    }
    SceneHost* host = parent.host();
    if (!errors.empty() || !copy) {
        // The layout was checked when it was loaded, so this means the data changed under us.
        if (host)
            for (const std::string& line : errors) host->log(line);
        return nullptr;
    }
    Node& placed = parent.addChild(std::move(copy));
    // Behaviours of a loose tree have no engine to run their routines in, so they stay asleep.
    if (host) wakeAndStart({&placed});
    return &placed;
}

}  // namespace chitayka
