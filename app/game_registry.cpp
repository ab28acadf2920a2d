#include "app/game_registry.hpp"

#include "games/pictures/register_pictures.hpp"
#include "games/syllables/register_syllables.hpp"
#include "games/taxi/register_taxi.hpp"
#include "games/wordgames/register_wordgames.hpp"
#include "menu/register_menu.hpp"
#include "platform/scene/component_registry.hpp"
#include "shell/register_shell.hpp"

namespace chitayka {

void registerGameClasses(ComponentRegistry& registry)
{
    registerShellClasses(registry);
    registerMenuClasses(registry);
    registerSyllablesClasses(registry);
    registerPicturesClasses(registry);
    registerTaxiClasses(registry);
    registerWordGameClasses(registry);
}

}  // namespace chitayka
