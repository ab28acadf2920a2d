/*
 * Replaces one layout's node trees with another's. A request parked by load is picked up by
 * processPending, which goes through loadNow to read the packaged file and on to open, where a
 * start-up layout loaded ahead also arrives. Nothing of the current screen is touched until the
 * new layout has passed its checks, so a failed load leaves that screen standing. The swap then
 * keeps a fixed order: old roots destroyed, controller and new roots put in place, name set, hooks
 * run, behaviours woken.
 */
#include "platform/screens.hpp"

#include <algorithm>

#include "platform/scene/behaviour.hpp"
#include "platform/backend.hpp"
#include "platform/layout/layout_loader.hpp"
#include "platform/scene/wake.hpp"

namespace chitayka {

// The host is kept by reference and asked for its resources at once, so it must be able to answer
// by now and must outlive this object.
Screens::Screens(ScreenHost& host) : host_(host), loader_(std::make_unique<LayoutLoader>(host.resources())) {}

Screens::~Screens() = default;

int Screens::currentPosition() const
{
    auto it = std::find(list_.begin(), list_.end(), current_);
    return it == list_.end() ? -1 : static_cast<int>(it - list_.begin());
}

void Screens::load(const std::string& name)
{
    // There is one slot: a second request before processPending replaces the first.
    pending_ = name;
    hasPending_ = true;
}

void Screens::processPending()
{
    if (!hasPending_) return;
    // Lowered before the load: lowered afterwards, it would wipe out a request made while the load
    // runs.
    hasPending_ = false;
    // A load asked for while this one runs (a controller's onStart) waits for the next frame.
    std::string name = std::move(pending_);
    // The name is a local by now, so a load() made inside can overwrite pending_ without changing
    // the string that open still uses.
    loadNow(name);
}

bool Screens::hasLayout(const std::string& name) const { return host_.backend().hasPackagedFile(layoutFile(name)); }

std::string Screens::layoutFile(const std::string& name) { return "layouts/" + name + ".json"; }

bool Screens::loadNow(const std::string& name)
{
    std::string file = layoutFile(name);
    std::optional<std::string> text = host_.backend().readPackagedFile(file);
    if (!text) {
        logNoLayout(name);
        return false;
    }
    return open(name, loader_->load(file, *text));
}

bool Screens::open(const std::string& name, LoadedLayout layout)
{
    if (!layout.ok()) {
        for (const std::string& line : layout.errors) host_.log(line);
        return false;
    }
    if (layout.controller)
        if (std::vector<std::string> reasons = layout.controller->reasonsNotToOpen(); !reasons.empty()) {
            for (const std::string& line : reasons) host_.log(line);
            host_.log("nothing to show on screen \"" + name + "\"");
            return false;
        }

    // From here on there is no way back to the old screen, so every check that can refuse the
    // layout stands above.
    destroyScreenRoots();
    // Set before the hooks run, so that one asking for controller() gets the new screen's, or null
    // if the layout names none.
    controller_ = Ref<Behaviour>(layout.controller);
    // Just the new roots are collected for waking; persistent ones from earlier screens are not
    // among them.
    std::vector<Node*> added;
    for (auto& root : layout.roots) added.push_back(&host_.addRoot(std::move(root)));
    current_ = name;
    runHooks(name);
    wakeAndStart(added);
    return true;
}

bool Screens::startOn(const std::string& name)
{
    if (std::find(list_.begin(), list_.end(), name) == list_.end()) {
        logNoLayout(name);
        return false;
    }
    return loadNow(name);
}

bool Screens::startOn(const std::string& name, std::optional<LoadedLayout> loadedAhead)
{
    // A layout that was read but has errors passes this test; open turns it down and logs them.
    if (std::find(list_.begin(), list_.end(), name) == list_.end() || !loadedAhead) {
        logNoLayout(name);
        return false;
    }
    return open(name, std::move(*loadedAhead));
}

void Screens::logNoLayout(const std::string& name) { host_.log("no layout for screen \"" + name + "\""); }

void Screens::destroyScreenRoots()
{
    // Collected first, because taking roots out while walking the host's own list could invalidate
    // the loop.
    std::vector<Node*> doomed;
    for (auto& root : host_.roots())
        if (!isPersistent(*root)) doomed.push_back(root.get());
    // At once, not at the end of the frame: the new screen's roots must not meet the old ones.
    for (Node* root : doomed) host_.takeRoot(*root).reset();
}

void Screens::runHooks(const std::string& name)
{
    // A hook may hook or unhook others.
    auto hooks = hooks_;
    // The copy sets who may run, the live list who still does: if hook 1 removes hook 2 and adds
    // hook 4, then 2 is skipped and 4 waits for the next change.
    for (auto& [id, hook] : hooks)
        if (isHooked(id)) hook(name);
}

bool Screens::isHooked(int id) const
{
    return std::any_of(hooks_.begin(), hooks_.end(), [id](auto& h) { return h.first == id; });
}

int Screens::onChange(std::function<void(const std::string& newScreen)> hook)
{
    // Ids count up and are not handed out again, so unhooking a stale one removes nobody else's
    // hook.
    int id = nextHookId_++;
    hooks_.emplace_back(id, std::move(hook));
    return id;
}

void Screens::unhook(int id)
{
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](auto& h) { return h.first == id; }), hooks_.end());
}

void Screens::keepAcrossScreens(Node& node)
{
    Node* root = &node;
    // Only a whole root can outlive its screen; one inside a screen's tree is lifted out to be a root.
    if (node.parent()) {
        std::unique_ptr<Node> lifted = node.detach();
        root = &host_.addRoot(std::move(lifted));
    }
    // Entries whose node is gone are swept out here, the one place where this list shrinks.
    std::erase_if(persistent_, [](const NodeRef& r) { return !r; });
    if (!isPersistent(*root)) persistent_.push_back(root->ref());
}

bool Screens::isPersistent(const Node& root) const
{
    // Compares addresses with the listed roots alone, so a child of a persistent root gives false.
    return std::any_of(persistent_.begin(), persistent_.end(), [&root](const NodeRef& r) { return r.get() == &root; });
}

}  // namespace chitayka
