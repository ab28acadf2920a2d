/*
 * Makes the engine's own component classes known to the registry, each under a fixed string.
 * Layouts refer to that string, so a class renamed in C++ must keep it, or layouts using the old
 * name no longer match.
 */
#include "platform/layout/builtin_components.hpp"

#include "platform/motion/animator.hpp"
#include "platform/scene/component_registry.hpp"
#include "platform/ui/turn_picture.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

void registerBuiltinComponents(ComponentRegistry& registry)
{
    registry.add<Canvas>("Canvas");
    registry.add<PointerInput>("PointerInput");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<Toggle>("Toggle");
    registry.add<PanelGroup>("PanelGroup");
    registry.add<GridLayout>("GridLayout");
    registry.add<SoundSource>("SoundSource");
    registry.add<Animator>("Animator");
    registry.add<TurnPicture>("TurnPicture");
}

}  // namespace chitayka
