// The pictures a screen just built is about to show, which the window decodes while it
// opens: the images' of the active nodes, not those of a panel waiting to open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout_fixture.hpp"
#include "platform/kit/pictures_in_sight.hpp"

namespace chitayka {
namespace {

using testing::LayoutFixture;

// Adds nothing to the layout fixture; the name of its own groups the test.
class PicturesInSight : public LayoutFixture {};

// One layout holds every case side by side, so a picture wrongly taken or left out shows up in the
// single list compared at the end.
TEST_F(PicturesInSight, AreTheActiveImagesOnesOutsideEveryPanelWaitingToOpenEachOnce)
{
    // Cat, Owl and Taxi are hidden in three ways: an inactive node, a group of alpha 0 and a scale
    // of 0. Train counts because alpha 0.5 still shows it, and Clock because a disabled group's
    // alpha has no effect. Plain has a colour but no picture to name.
    LoadedLayout layout = load(R"({"roots": [
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Sun", "components": [ { "type": "Image", "picture": "ImagesLetter/солнце" } ] },
        { "name": "Flower1", "components": [ { "type": "Image", "picture": "ImagesLetter/цветок" } ] },
        { "name": "Flower2", "components": [ { "type": "Image", "picture": "ImagesLetter/цветок" } ] },
        { "name": "Plain", "components": [ { "type": "Image", "color": "#ff0000" } ] },
        { "name": "Off", "active": false, "children": [
          { "name": "Cat", "components": [ { "type": "Image", "picture": "ImagesLetter/кот" } ] } ] },
        { "name": "Faded", "components": [ { "type": "PanelGroup", "alpha": 0 } ], "children": [
          { "name": "Owl", "components": [ { "type": "Image", "picture": "ImagesLetter/сова" } ] } ] },
        { "name": "Shrunk", "scale": [0, 0, 0], "children": [
          { "name": "Taxi", "components": [ { "type": "Image", "picture": "ImagesLetter/такси" } ] } ] },
        { "name": "HalfSeen", "components": [ { "type": "PanelGroup", "alpha": 0.5 } ], "children": [
          { "name": "Train", "components": [ { "type": "Image", "picture": "ImagesLetter/паровоз" } ] } ] },
        { "name": "GroupOff", "components": [ { "type": "PanelGroup", "alpha": 0, "enabled": false } ], "children": [
          { "name": "Clock", "components": [ { "type": "Image", "picture": "ImagesLetter/часы" } ] } ] }
      ] },
      { "name": "Managers", "children": [
        { "name": "Star", "components": [ { "type": "Image", "picture": "UI/star" } ] } ] }
    ]})");
    ASSERT_TRUE(layout.ok()) << layout.errorText();
    // The vectors are compared in order, so pictures must come as the tree lists them: the flower
    // once, at its first use, and the star last, though its root has no Canvas.
    EXPECT_EQ(picturesInSight(layout.roots),
              (std::vector<std::string>{"ImagesLetter/солнце", "ImagesLetter/цветок", "ImagesLetter/паровоз",
                                        "ImagesLetter/часы", "UI/star"}));
}

}  // namespace
}  // namespace chitayka
