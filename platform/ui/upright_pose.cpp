/*
 * Swaps a node's rectangle and scale as the canvas turns, saving the lying pose on the way to
 * upright and restoring it on the way back.
 */
#include "platform/ui/upright_pose.hpp"

#include "platform/ui/widgets.hpp"

namespace chitayka {

void UprightPose::onStart()
{
    auto* canvas = node().root().get<Canvas>();
    if (!canvas) return;
    canvas->onTurn(whileAlive([this](bool upright) { turn(upright); }));
    turn(canvas->upright());
}

void UprightPose::turn(bool upright)
{
    // A repeated upright call would otherwise save the upright pose over the lying one.
    if (upright == standing_ || !node().hasRect()) return;
    standing_ = upright;
    RectTransform& rect = node().rect();
    if (upright) {
        lyingRect_ = rect;
        lyingScale_ = node().localScale();
        // The safe-area choice is the node's own, whichever way the window stands.
        bool keepsInSafeArea = rect.keepsInSafeArea;
        rect = uprightRect_;
        rect.keepsInSafeArea = keepsInSafeArea;
        node().setLocalScale(uprightScale_);
    } else {
        rect = lyingRect_;
        node().setLocalScale(lyingScale_);
    }
}

}  // namespace chitayka
