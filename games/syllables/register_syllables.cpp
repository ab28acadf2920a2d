/*
 * Registers the syllables screen's script class under the name string that layouts use.
 */
#include "games/syllables/register_syllables.hpp"

#include "games/syllables/letters_script.hpp"
#include "platform/scene/component_registry.hpp"

namespace chitayka {

void registerSyllablesClasses(ComponentRegistry& registry) { registry.add<LettersScript>("LettersScript"); }

}  // namespace chitayka
