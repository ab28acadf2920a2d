/*
 * Finds the current screen's word game through its controller's node, giving null when there is no
 * controller or no listener.
 */
#include "games/wordgames/dragdrop/word_game_listener.hpp"

#include "platform/scene/behaviour.hpp"
#include "platform/screens.hpp"

namespace chitayka {

WordGameListener* wordGameOf(const Screens& screens)
{
    Behaviour* controller = screens.controller();
    return controller ? controller->node().get<WordGameListener>() : nullptr;
}

}  // namespace chitayka
