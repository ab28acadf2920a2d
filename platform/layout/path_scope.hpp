#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/node.hpp"

namespace chitayka {

// The roots that layout paths start from: the roots of a screen being built, or
// the root of one template copy under its template's own name.
struct PathScope {
    std::vector<std::pair<std::string, Node*>> roots;

    // "Root/child/#2/grandchild"; null when nothing matches.
    Node* resolve(std::string_view path) const
    {
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (auto& [name, root] : roots) {
            if (name != rootName) continue;
            return slash == std::string_view::npos ? root : root->find(path.substr(slash + 1));
        }
        return nullptr;
    }
};

}  // namespace chitayka
