/*
 * Holds the steps that tiles and slots share while a tile is carried, placed and sent home. A
 * placed tile's name is the only record of its home cell: placedName writes it, homeNameOf
 * recovers it, and findActiveNode looks the cell up by it.
 */
#include "games/wordgames/dragdrop/drop_rules.hpp"

#include "shell/panel_groups.hpp"

namespace chitayka::drop_rules {

namespace {

// Depth first, a node before its children. An inactive node or `except` ends the search of its
// whole subtree, so a tile that bears its home cell's name again does not find itself.
Node* findActiveBelow(Node& node, const std::string& name, const Node* except)
{
    if (!node.activeSelf() || &node == except) return nullptr;
    if (node.name() == name) return &node;
    for (auto& child : node.children())
        if (Node* found = findActiveBelow(*child, name, except)) return found;
    return nullptr;
}

}  // namespace

Text* firstLabel(const Node& node) { return node.findInSubtree<Text>(); }

std::string textOf(const Node& node)
{
    const Text* label = firstLabel(node);
    return label ? label->text : std::string();
}

void setTextOf(const Node& node, const std::string& text)
{
    if (Text* label = firstLabel(node)) label->text = text;
}

void dimScreen(const Engine& engine)
{
    for (PanelGroup* group : activePanelGroups(engine))
        if (group->node().name().find(kUndimmedName) == std::string::npos) group->alpha = kDimmedAlpha;
}

void undimScreen(const Engine& engine)
{
    for (PanelGroup* group : activePanelGroups(engine)) group->alpha = 1;
}

std::string placedName(const std::string& homeName) { return homeName + std::string(kPlacedSuffix); }

std::string homeNameOf(std::string placedName)
{
    // Erasing pulls the rest of the name back to `at`, so the search resumes there. Every "drag"
    // goes, not just the last: a home cell's own name must not contain it.
    for (size_t at = placedName.find(kPlacedSuffix); at != std::string::npos; at = placedName.find(kPlacedSuffix, at))
        placedName.erase(at, kPlacedSuffix.size());
    return placedName;
}

Node* findActiveNode(const Engine& engine, const std::string& name, const Node* except)
{
    for (auto& root : engine.roots())
        if (Node* found = findActiveBelow(*root, name, except)) return found;
    return nullptr;
}

}  // namespace chitayka::drop_rules
