/*
 * Offers a key to the controller first, then turns an unhandled Back into a click on the button
 * the controller names. The click needs the same live, enabled and group states as a touch, but no
 * hit test runs, so a covered button still fires.
 */
#include "platform/input/keys.hpp"

#include "platform/input/input.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

namespace {

// The root of `node`'s tree, or null when the node or one above it is on its way out.
const Node* stayingRoot(const Node& node)
{
    const Node* root = &node;
    for (const Node* n = &node; n; n = n->parent()) {
        if (n->destroyPending()) return nullptr;
        root = n;
    }
    return root;
}

// A canvas with no PointerInput takes touches; only a disabled one refuses them.
bool canvasTakesTouches(const Node& root)
{
    if (!root.get<Canvas>()) return false;
    auto* pointerInput = root.get<PointerInput>();
    return !pointerInput || pointerInput->enabled();
}

}  // namespace

bool couldBeTapped(const Button& button)
{
    const Node& node = button.node();
    if (!button.enabled() || !button.interactable || !node.activeInHierarchy()) return false;
    const Node* root = stayingRoot(node);
    if (!root || !canvasTakesTouches(*root)) return false;
    // With blocksInput off, hit testing passes through the subtree, so no finger could land here.
    GroupState groups = groupStateOf(node);
    return groups.interactable && groups.blocksInput;
}

bool pressAsIfTapped(Button& button)
{
    if (!couldBeTapped(button)) return false;
    button.click();
    return true;
}

void deliverKey(const KeyEvent& key, Behaviour* controller)
{
    if (!controller || controller->onKey(key)) return;
    if (key.key != KeyEvent::Key::Back) return;
    if (Button* back = controller->backKeyButton()) pressAsIfTapped(*back);
}

}  // namespace chitayka
