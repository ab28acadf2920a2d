#pragma once

namespace chitayka {

class ComponentRegistry;

// The classes that the parents' screen's layout names.
void registerParentsClasses(ComponentRegistry& registry);

}  // namespace chitayka
