#include "platform/scene/template.hpp"

#include <vector>

#include "platform/scene/node.hpp"
#include "platform/scene/scene_host.hpp"
#include "platform/scene/wake.hpp"

namespace chitayka {

const std::string& Template::name() const
{
    static const std::string none;
    return source_ ? source_->name() : none;
}

Node* Template::instantiate(Node& parent) const
{
    if (!source_) return nullptr;
    std::vector<std::string> errors;
    std::unique_ptr<Node> copy = source_->build(errors);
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
