/*
 * Enters three component types in the caller's registry, each under a string that does not follow
 * a renamed class by itself.
 */
#include "shell/register_shell.hpp"

#include "platform/scene/component_registry.hpp"
#include "shell/auto_grid_layout.hpp"
#include "shell/singleton.hpp"
#include "shell/sound_manager.hpp"

namespace chitayka {

void registerShellClasses(ComponentRegistry& registry)
{
    registry.add<Singleton>("Singleton");
    registry.add<SoundManager>("SoundManager");
    registry.add<AutoGridLayout>("AutoGridLayout");
}

}  // namespace chitayka
