#pragma once

#include <memory>
#include <string>

#include "platform/math.hpp"

namespace chitayka {

class Node;
class Engine;
class Tweens;
class Routines;
class Screens;
class Resources;
class Settings;
class Random;
class Audio;

// The services a behaviour reaches through its node: those of the engine that runs its tree.
struct SceneServices {
    Tweens& tweens;
    Routines& routines;
    Screens& screens;
    Resources& resources;
    Settings& settings;
    Random& random;
    Audio& audio;
};

// What a tree of nodes needs of the engine that runs it. A root node knows its
// host; every node below finds it through the root. Nodes and behaviours see the
// engine only through this, so the scene does not depend on the whole engine.
class SceneHost {
public:
    // Takes a root out of the host and hands over ownership (null when it is none of its roots).
    virtual std::unique_ptr<Node> takeRoot(Node& root) = 0;
    // The node goes at the end of the frame.
    virtual void scheduleDestroy(Node& node) = 0;
    virtual void log(const std::string& line) = 0;
    virtual const SceneServices& services() = 0;
    // The window's safe-area insets in the reference pixels of the canvas on `root`: what a
    // node that keeps in the safe area stands clear of. None when the root is no canvas.
    virtual EdgeInsets safeAreaOf(const Node& root) const = 0;
    // The whole engine, for game code that needs more than the services.
    virtual Engine& engine() = 0;
    // A node's place or look changed (its transform, its rectangle, a value of one of
    // its components): the next frame draws its subtree again. True when the host keeps
    // the mark; false while it writes the node itself (a grid placing its cells).
    virtual bool nodeChanged(Node&) { return false; }
    // A tree changed its shape: a node came, went, moved, or was switched on or off.
    virtual void treeChanged() {}

protected:
    ~SceneHost() = default;
};

}  // namespace chitayka
