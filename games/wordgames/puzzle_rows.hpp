#pragma once

#include <string>

#include "platform/scene/node.hpp"
#include "platform/scene/template.hpp"

namespace chitayka {

// Building and clearing the rows of slots and tiles that both word games lay out.
namespace puzzle_rows {

// Destroys every child of `parent` at once: from this moment the parent counts
// none, and the names of the old cells are free for the new ones.
void clear(Node& parent);
// Adds a copy of `templ` under `parent`, named after the template with `index`
// appended (a unique home-cell name: «Cell» gives «Cell0», «Cell1», ...).
Node* addNumbered(Node& parent, const Template& templ, int index);

}  // namespace puzzle_rows
}  // namespace chitayka
