#pragma once
// Keys go to the screen's controller; the back key presses the screen's back button.

#include "platform/backend.hpp"

namespace chitayka {

class Behaviour;
class Button;

// Gives `key` to `controller`. A back key that the controller does not take presses
// the controller's back key button, if a tap could press it now. Without a
// controller the key goes nowhere.
void deliverKey(const KeyEvent& key, Behaviour* controller);

// Runs the button's press handlers, as a tap on it would, if a tap could press it
// now: the button is switched on and interactable, its node is active and staying,
// the panel groups above it take touches, and its canvas takes touches. Whether
// something lies over it is not asked. True when it was pressed.
bool pressAsIfTapped(Button& button);
// Whether a tap could press the button now, by the same rules.
bool couldBeTapped(const Button& button);

}  // namespace chitayka
