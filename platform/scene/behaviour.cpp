/*
 * Gives a behaviour its routines, its bound nodes and the engine's services, which it reaches
 * through the host of the tree its node hangs in. The services are looked up afresh on each call,
 * so the node must be in a tree with a host. Only the routines are remembered, by the first start,
 * so that stopping them needs no host.
 */
#include "platform/scene/behaviour.hpp"

#include <cassert>

#include "platform/scene/scene_host.hpp"

namespace chitayka {

namespace {

SceneHost& hostOf(const Behaviour& behaviour)
{
    SceneHost* host = behaviour.node().host();
    assert(host && "a behaviour runs only in a tree that belongs to an engine");
    return *host;
}

const SceneServices& servicesOf(const Behaviour& behaviour) { return hostOf(behaviour).services(); }

}  // namespace

Behaviour::~Behaviour()
{
    if (routines_) routines_->stopAll(*this);
}

RoutineHandle Behaviour::start(Routine routine)
{
    // Kept before the routine runs: it runs at once up to its first wait, and may itself call
    // stopAllRoutines.
    routines_ = &servicesOf(*this).routines;
    return routines_->start(*this, std::move(routine));
}

void Behaviour::stopAllRoutines()
{
    if (routines_) routines_->stopAll(*this);
}

WakeAwaiter Behaviour::wait(float seconds) const { return servicesOf(*this).routines.wait(seconds); }
WakeAwaiter Behaviour::nextFrame() const { return servicesOf(*this).routines.nextFrame(); }
WakeAwaiter Behaviour::until(TweenRef tween) const { return servicesOf(*this).routines.until(std::move(tween)); }

NodeRef Behaviour::boundNode(std::string_view field) const
{
    auto it = boundNodes_.find(field);
    // A field without a node gives an empty reference, and asking adds no entry to the map.
    return it == boundNodes_.end() ? NodeRef{} : it->second;
}

void Behaviour::recordBoundNode(std::string field, NodeRef node) { boundNodes_[std::move(field)] = std::move(node); }

Engine& Behaviour::engine() const { return hostOf(*this).engine(); }
Tweens& Behaviour::tweens() const { return servicesOf(*this).tweens; }
Screens& Behaviour::screens() const { return servicesOf(*this).screens; }
Resources& Behaviour::resources() const { return servicesOf(*this).resources; }
Settings& Behaviour::settings() const { return servicesOf(*this).settings; }
Random& Behaviour::random() const { return servicesOf(*this).random; }
Audio& Behaviour::audio() const { return servicesOf(*this).audio; }

}  // namespace chitayka
