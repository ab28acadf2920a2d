#pragma once

namespace chitayka {

class ComponentRegistry;

// Singleton, SoundManager and AutoGridLayout, by their class names.
void registerShellClasses(ComponentRegistry& registry);

}  // namespace chitayka
