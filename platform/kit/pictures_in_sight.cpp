/*
 * Walks the node trees depth first and gathers picture paths into one list shared by the roots, so
 * a path met again under a later root is not added twice.
 */
#include "platform/kit/pictures_in_sight.hpp"

#include <algorithm>

#include "platform/ui/widgets.hpp"

namespace chitayka {

namespace {

bool hidesWhatIsBelow(const Node& node)
{
    Vec3 scale = node.localScale();
    if (scale.x == 0 || scale.y == 0) return true;
    const auto* group = node.get<PanelGroup>();
    return group && group->enabled() && group->alpha <= 0 && !group->ignoreParentGroups;
}

void collect(const Node& node, std::vector<std::string>& paths)
{
    // Returning here drops the whole subtree, so children whose own active flag is on are skipped
    // along with their parent.
    if (!node.activeSelf() || hidesWhatIsBelow(node)) return;
    for (const Image* image : node.getAll<Image>())
        if (image->enabled() && image->picture &&
            std::find(paths.begin(), paths.end(), image->picture.path) == paths.end())
            paths.push_back(image->picture.path);
    for (const auto& child : node.children()) collect(*child, paths);
}

}  // namespace

std::vector<std::string> picturesInSight(const std::vector<std::unique_ptr<Node>>& roots)
{
    std::vector<std::string> paths;
    for (const auto& root : roots) collect(*root, paths);
    return paths;
}

}  // namespace chitayka
