#pragma once
// The scenery layer as the page's scenery module (web/scenery.js) reads it: JSON, in
// window pixels for the frame and the items over the subtree, reference pixels within.

#include <functional>
#include <string>
#include <vector>

#include "platform/scenery_layer.hpp"

namespace chitayka {

// `pictureId` gives the id the page knows a picture by.
std::string sceneryJson(const SceneryLayer& layer, const std::function<int(const std::string&)>& pictureId);

// For each loop of each piece, in order: the seconds into its loop and the loops left (-1: forever).
std::vector<double> sceneryPhases(const SceneryLayer& layer);

}  // namespace chitayka
