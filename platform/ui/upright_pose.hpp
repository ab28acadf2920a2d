#pragma once

#include "platform/scene/behaviour.hpp"
#include "platform/scene/rect_transform.hpp"

namespace chitayka {

// Where a node stands while the window is upright (a phone held tall): its rectangle
// and scale then, given by the layout's "upright" key of the node. While the window
// lies, the node keeps the rectangle and scale it has; each turn to upright keeps
// those aside and puts them back on the turn back, so the lying screen is untouched.
class UprightPose : public Behaviour {
public:
    UprightPose(RectTransform rect, Vec3 scale) : uprightRect_(rect), uprightScale_(scale) {}

    void onStart() override;

private:
    void turn(bool upright);

    RectTransform uprightRect_;
    Vec3 uprightScale_;
    RectTransform lyingRect_;
    Vec3 lyingScale_{1, 1, 1};
    bool standing_ = false;  // the upright pose is on
};

}  // namespace chitayka
