/*
 * Empties and fills rows of nodes.
 */
#include "games/wordgames/puzzle_rows.hpp"

#include <memory>

namespace chitayka::puzzle_rows {

void clear(Node& parent)
{
    while (parent.childCount() > 0) {
        // Detaching hands over ownership, so the child is destroyed here and the count falls,
        // which ends the loop.
        std::unique_ptr<Node> gone = parent.child(parent.childCount() - 1)->detach();
    }
}

Node* addNumbered(Node& parent, const Template& templ, int index)
{
    Node* copy = templ.instantiate(parent);
    if (copy) copy->setName(templ.name() + std::to_string(index));
    return copy;
}

}  // namespace chitayka::puzzle_rows
