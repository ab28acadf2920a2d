#include "platform/scene/behaviour.hpp"

#include <cassert>

#include "platform/engine.hpp"

namespace chitayka {

Behaviour::~Behaviour()
{
    if (routines_) routines_->stopAll(*this);
}

void Behaviour::onMessage(std::string name, MessageHandler handler)
{
    messageHandlers_[std::move(name)].push_back(std::move(handler));
}

void Behaviour::receiveMessage(std::string_view name, const MessageArg& arg)
{
    auto it = messageHandlers_.find(name);
    if (it == messageHandlers_.end()) return;
    auto handlers = it->second;  // a handler may register more
    for (auto& h : handlers) h(arg);
}

void Behaviour::start(Routine routine)
{
    routines_ = &engine().routines();
    routines_->start(*this, std::move(routine));
}

void Behaviour::stopAllRoutines()
{
    if (routines_) routines_->stopAll(*this);
}

WakeAwaiter Behaviour::wait(float seconds) const { return engine().routines().wait(seconds); }
WakeAwaiter Behaviour::nextFrame() const { return engine().routines().nextFrame(); }
WakeAwaiter Behaviour::until(TweenRef tween) const { return engine().routines().until(std::move(tween)); }

NodeRef Behaviour::boundNode(std::string_view field) const
{
    auto it = boundNodes_.find(field);
    return it == boundNodes_.end() ? NodeRef{} : it->second;
}

void Behaviour::recordBoundNode(std::string field, NodeRef node) { boundNodes_[std::move(field)] = std::move(node); }

Engine& Behaviour::engine() const
{
    Engine* e = node().engine();
    assert(e && "a behaviour runs only in a tree that belongs to an engine");
    return *e;
}

Tweens& Behaviour::tweens() const { return engine().tweens(); }
Screens& Behaviour::screens() const { return engine().screens(); }
Resources& Behaviour::resources() const { return engine().resources(); }
Settings& Behaviour::settings() const { return engine().settings(); }
Random& Behaviour::random() const { return engine().random(); }
Audio& Behaviour::audio() const { return engine().audio(); }

}  // namespace chitayka
