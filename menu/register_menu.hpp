#pragma once

namespace chitayka {

class ComponentRegistry;

// MenuScript and OtherGameButton, by their class names.
void registerMenuClasses(ComponentRegistry& registry);

}  // namespace chitayka
