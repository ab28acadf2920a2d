/*
 * Turns a scenery layer into the two forms the page takes: a JSON description of its pieces, loops
 * and items, and a flat list of numbers telling where each loop stands. The list carries no names,
 * so both functions walk pieces and loops in the same order, and the page can match them by
 * position alone.
 */
#include "platform/web/scenery_json.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

namespace chitayka {

namespace {

using nlohmann::json;

json colourOf(Color c) { return {c.r, c.g, c.b, c.a}; }

// A picture or a panel: centre, size (negative to mirror), turn in degrees clockwise.
json itemOf(const DrawItem& item, Vec2 shownSize, const std::function<int(const std::string&)>& pictureId)
{
    // A mirrored item keeps its negative size in w and h, while the shown size travels apart from
    // it.
    json out = {{"x", item.center.x},  {"y", item.center.y},          {"w", item.size.x},
                {"h", item.size.y},    {"angle", item.angle},          {"colour", colourOf(item.color)},
                {"shownW", shownSize.x}, {"shownH", shownSize.y}};
    if (item.kind == DrawItem::Kind::Picture) {
        // Asking for the id may name the picture to the page, which then happens before the
        // finished JSON is handed over.
        out["picture"] = pictureId(item.picture);
        out["fit"] = item.preserveAspect;
    } else {
        out["radius"] = item.cornerRadius;
    }
    return out;
}

json loopOf(const SceneryLayer::Loop& loop)
{
    json keys = json::array();
    // Each key is an array: a turn of 90 becomes [90], a scale of 1 by 2 becomes [1, 2].
    for (Vec2 key : loop.keys)
        keys.push_back(loop.property == SceneryLayer::Loop::Property::Turn ? json{key.x} : json{key.x, key.y});
    return {{"property", loop.property == SceneryLayer::Loop::Property::Turn ? "rotate" : "scale"},
            {"keys", keys},
            {"seconds", loop.loopSeconds}};
}

}  // namespace

std::string sceneryJson(const SceneryLayer& layer, const std::function<int(const std::string&)>& pictureId)
{
    const Affine& f = layer.frame;
    json pieces = json::array();
    for (const SceneryLayer::Piece& piece : layer.pieces) {
        json items = json::array();
        // Sizes are paired with items by index, so shownSizes needs an entry for each item.
        for (std::size_t i = 0; i < piece.items.size(); ++i) items.push_back(itemOf(piece.items[i], piece.shownSizes[i], pictureId));
        json loops = json::array();
        for (const SceneryLayer::Loop& loop : piece.loops) loops.push_back(loopOf(loop));
        pieces.push_back({{"parent", piece.parent},
                          {"x", piece.position.x},
                          {"y", piece.position.y},
                          {"angle", piece.angle},
                          {"scale", {piece.scale.x, piece.scale.y}},
                          {"loops", loops},
                          {"items", items}});
    }
    json over = json::array();
    // These items bring no shown size, so it is their size unmirrored: -40 by 30 gives 40 by 30.
    for (const DrawItem& item : layer.over) over.push_back(itemOf(item, {std::fabs(item.size.x), std::fabs(item.size.y)}, pictureId));
    json out = {{"frame", {f.a, f.b, f.c, f.d, f.tx, f.ty}}, {"pieces", pieces}, {"over", over}};
    return out.dump();
}

// Two numbers per loop: pieces with one and two loops give six.
std::vector<double> sceneryPhases(const SceneryLayer& layer)
{
    std::vector<double> phases;
    for (const SceneryLayer::Piece& piece : layer.pieces)
        for (const SceneryLayer::Loop& loop : piece.loops) {
            phases.push_back(loop.intoLoop);
            phases.push_back(loop.loopsLeft);
        }
    return phases;
}

}  // namespace chitayka
