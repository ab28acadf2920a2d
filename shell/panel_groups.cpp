#include "shell/panel_groups.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

std::vector<PanelGroup*> activePanelGroups(const Engine& engine)
{
    std::vector<PanelGroup*> groups = engine.findAll<PanelGroup>();
    std::erase_if(groups, [](const PanelGroup* group) { return !group->enabled(); });
    return groups;
}

void makeInert(PanelGroup& group)
{
    group.interactable = false;
    group.blocksInput = false;
    group.ignoreParentGroups = false;
}

void makeLive(PanelGroup& group)
{
    group.interactable = true;
    group.blocksInput = true;
    group.ignoreParentGroups = true;
}

}  // namespace chitayka
