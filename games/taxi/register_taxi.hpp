#pragma once

namespace chitayka {

class ComponentRegistry;

// The classes that the taxi game's layout names.
void registerTaxiClasses(ComponentRegistry& registry);

}  // namespace chitayka
