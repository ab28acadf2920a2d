/*
 * Finds, switches and fades panel groups for the screens. The versions that take a node act on its
 * own group.
 */
#include "shell/panel_groups.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

std::vector<PanelGroup*> activePanelGroups(const Engine& engine)
{
    std::vector<PanelGroup*> groups = engine.findAll<PanelGroup>();
    // Switched-off groups are dropped and the rest keep their order, so callers never fade or
    // change a disabled one.
    std::erase_if(groups, [](const PanelGroup* group) { return !group->enabled(); });
    return groups;
}

void setPanelGroupLive(PanelGroup& group, bool live)
{
    group.interactable = live;
    group.blocksInput = live;
    group.ignoreParentGroups = live;
}

void setPanelGroupLive(Node& node, bool live)
{
    if (auto* group = node.get<PanelGroup>()) setPanelGroupLive(*group, live);
}

TweenRef fadePanelGroup(Tweens& tweens, Node& node, float alpha, float time)
{
    auto* group = node.get<PanelGroup>();
    return group ? tweens.alpha(*group, alpha, time) : TweenRef{};
}

}  // namespace chitayka
