#pragma once

namespace chitayka {

class ComponentRegistry;

// The classes of the syllables game that its layout names.
void registerSyllablesClasses(ComponentRegistry& registry);

}  // namespace chitayka
