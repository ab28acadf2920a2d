#pragma once

#include "platform/motion/tween.hpp"
#include "platform/scene/behaviour.hpp"

namespace chitayka {

// The picture that asks a child to turn the tablet, on a screen that has no upright
// layout: shown over the whole screen while the window stands upright, and gone as
// soon as it lies again. While it shows, `phone` turns from standing to lying, over
// and over, and the picture takes every touch, so nothing of the game below is hit.
class TurnPicture : public Behaviour {
public:
    NodeRef phone;

    void bindFields(FieldBinder& binder) override;
    void onStart() override;

private:
    void show(bool upright);
    Routine turnThePhone();

    TweenRef turning_;
};

}  // namespace chitayka
