#pragma once

namespace chitayka {

class ComponentRegistry;

// Teaches the layout loader every class of the game that a layout may name.
void registerGameClasses(ComponentRegistry& registry);

}  // namespace chitayka
