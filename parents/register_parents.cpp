/*
 * Ties the class ParentsScript to the name "ParentsScript" in the registry it is given.
 */
#include "parents/register_parents.hpp"

#include "parents/parents_script.hpp"
#include "platform/scene/component_registry.hpp"

namespace chitayka {

void registerParentsClasses(ComponentRegistry& registry) { registry.add<ParentsScript>("ParentsScript"); }

}  // namespace chitayka
