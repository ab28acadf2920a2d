/*
 * Ties the word games' component classes to the names by which layouts ask for them.
 */
#include "games/wordgames/register_wordgames.hpp"

#include "games/wordgames/dragdrop/drag_handler.hpp"
#include "games/wordgames/dragdrop/make_word_slot.hpp"
#include "games/wordgames/dragdrop/slot.hpp"
#include "games/wordgames/findword/find_word_script.hpp"
#include "games/wordgames/makeword/make_word_script.hpp"
#include "platform/scene/component_registry.hpp"

namespace chitayka {

void registerWordGameClasses(ComponentRegistry& registry)
{
    // Each string must stay as the layouts spell it, even if the C++ class is renamed.
    registry.add<DragHandler>("DragHandler");
    registry.add<Slot>("Slot");
    registry.add<MakeWordSlot>("MakeWordSlot");
    registry.add<FindWordScript>("FindWordScript");
    registry.add<MakeWordScript>("MakeWordScript");
}

}  // namespace chitayka
