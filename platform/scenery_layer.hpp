#pragma once
// A subtree that only looping scenery moves (the menu's turning sun), handed to a backend
// that plays such motion on its own (the browser's page, on its compositor) instead of
// having every step of it drawn. The engine then leaves its items out of the display list
// and asks for no frame for it; see Engine and Backend::showScenery.

#include <vector>

#include "platform/backend.hpp"
#include "platform/math.hpp"

namespace chitayka {

struct SceneryLayer {
    // A property of a piece that moves in loops: its values at even steps from the start
    // of a loop to its end, in straight lines between them.
    struct Loop {
        enum class Property {
            Turn,   // keys[i].x: degrees, clockwise on screen
            Scale,  // keys[i]: x and y
        };
        Property property = Property::Turn;
        std::vector<Vec2> keys;
        float loopSeconds = 0;
        double intoLoop = 0;  // seconds into the loop under way at the frame's time
        int loopsLeft = -1;   // that one included; -1: forever

        // The same motion, wherever it stands.
        bool sameMotion(const Loop& o) const
        {
            return property == o.property && keys == o.keys && loopSeconds == o.loopSeconds;
        }
    };

    // One node of the subtree, in its parent's space (the layer's frame for the first):
    // reference pixels, y down, origin at the parent's pivot. Its own space has its
    // origin at its pivot. A property that a loop moves is the loop's, not `angle`'s or `scale`'s.
    struct Piece {
        int parent = -1;  // index into pieces; -1: the layer's frame
        Vec2 position;    // of its pivot
        float angle = 0;  // degrees, clockwise on screen
        Vec2 scale{1, 1};
        std::vector<Loop> loops;
        // Its pictures and panels in its own space (centre from the pivot, unturned), and
        // the size each shows at in window pixels now, for a picture's resolution.
        std::vector<DrawItem> items;
        std::vector<Vec2> shownSizes;

        bool sameShape(const Piece& o) const
        {
            if (parent != o.parent || position != o.position || angle != o.angle || scale != o.scale ||
                items != o.items || loops.size() != o.loops.size())
                return false;
            for (std::size_t i = 0; i < loops.size(); ++i)
                if (!loops[i].sameMotion(o.loops[i])) return false;
            return true;
        }
    };

    // The layer's frame (the subtree's parent's space, reference pixels, y down) to window pixels.
    Affine frame;
    std::vector<Piece> pieces;  // parents before their children, in drawing order
    // Items that lie over the subtree and stand still, drawn above it, in window pixels.
    std::vector<DrawItem> over;
    // Where the layer may show in window pixels, whichever step of its loops it is at: a circle.
    Vec2 sweptCentre;
    float sweptRadius = 0;

    // The same layer, wherever its loops stand (the sizes items show at aside).
    bool sameShape(const SceneryLayer& o) const
    {
        if (frame.a != o.frame.a || frame.b != o.frame.b || frame.c != o.frame.c || frame.d != o.frame.d ||
            frame.tx != o.frame.tx || frame.ty != o.frame.ty || over != o.over || pieces.size() != o.pieces.size())
            return false;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (!pieces[i].sameShape(o.pieces[i])) return false;
        return true;
    }
};

}  // namespace chitayka
