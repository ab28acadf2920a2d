#pragma once

#include <string>

namespace chitayka {

class Screens;

// What a word game's controller hears from the tiles and slots of its screen.
// Both word games' controllers derive from it; a tile or a slot finds it on the
// controller's node, as a component, at the moment it reports. Each game
// overrides the calls that matter to it and leaves the others doing nothing: so a
// find-word part that is picked up says nothing, and only the make-word game
// speaks the letter on a tile.
class WordGameListener {
public:
    // A find-word slot took a part (true) or gave it back (false).
    virtual void ListenerForWords(bool /*wordAttached*/) {}
    // A make-word slot took a letter (true) or gave it back (false).
    virtual void ListenerForWord(bool /*wordAttached*/) {}
    // A tile is picked up; `letter` is its text as the tile shows it.
    virtual void ListenerForBeginDrag(const std::string& /*letter*/) {}

protected:
    ~WordGameListener() = default;
};

// The listener on the node of the screen's controller; null on a screen that is
// no word game.
WordGameListener* wordGameOf(const Screens& screens);

}  // namespace chitayka
