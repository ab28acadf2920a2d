/*
 * Ties the two picture-game script classes to the name strings under which the component registry
 * can look them up.
 */
#include "games/pictures/register_pictures.hpp"

#include "games/pictures/excess_word_script.hpp"
#include "games/pictures/find_image_script.hpp"
#include "platform/scene/component_registry.hpp"

namespace chitayka {

void registerPicturesClasses(ComponentRegistry& registry)
{
    registry.add<FindImageScript>("FindImageScript");
    registry.add<ExcessWordScript>("ExcessWordScript");
}

}  // namespace chitayka
