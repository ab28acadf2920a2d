#pragma once

namespace chitayka {

class ComponentRegistry;

// Teaches the layout loader every class of the game that a layout may name: the
// shell's, and those of each screen in the game catalogue.
void registerGameClasses(ComponentRegistry& registry);

}  // namespace chitayka
