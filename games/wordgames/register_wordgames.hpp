#pragma once

namespace chitayka {

class ComponentRegistry;

// The classes of the find-word and make-word games that their layouts name.
void registerWordGameClasses(ComponentRegistry& registry);

}  // namespace chitayka
