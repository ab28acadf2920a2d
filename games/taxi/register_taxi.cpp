/*
 * Makes the taxi screen's script known to the component registry under the name "TaxiScript".
 */
#include "games/taxi/register_taxi.hpp"

#include "games/taxi/taxi_script.hpp"
#include "platform/scene/component_registry.hpp"

namespace chitayka {

void registerTaxiClasses(ComponentRegistry& registry) { registry.add<TaxiScript>("TaxiScript"); }

}  // namespace chitayka
