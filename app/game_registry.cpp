#include "app/game_registry.hpp"

#include "app/screens/demo_script.hpp"
#include "app/screens/demo_tile.hpp"
#include "platform/component_registry.hpp"

namespace chitayka {

void registerGameClasses(ComponentRegistry& registry)
{
    registry.add<DemoScript>("DemoScript");
    registry.add<DemoTile>("DemoTile");
    registry.add<DemoSlot>("DemoSlot");
}

}  // namespace chitayka
