#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/layout/layout_loader.hpp"
#include "platform/scene/node.hpp"

namespace chitayka {

class Backend;
class Behaviour;
class Resources;

// What a change of screen needs of the engine that runs the trees: the roots to swap,
// the packaged layouts and the resources they name, and the log.
class ScreenHost {
public:
    virtual const std::vector<std::unique_ptr<Node>>& roots() const = 0;
    virtual Node& addRoot(std::unique_ptr<Node> root) = 0;
    virtual std::unique_ptr<Node> takeRoot(Node& root) = 0;
    virtual Backend& backend() = 0;
    virtual Resources& resources() = 0;
    virtual void log(const std::string& line) = 0;

protected:
    ~ScreenHost() = default;
};

// The loaded screen, the screen list and the change of screen. A screen is the
// layout file data/layouts/NAME.json; loading one discards every root of the old
// screen except the persistent ones.
class Screens {
public:
    explicit Screens(ScreenHost& host);
    ~Screens();

    void setScreenList(std::vector<std::string> names) { list_ = std::move(names); }
    const std::vector<std::string>& screenList() const { return list_; }
    const std::string& currentName() const { return current_; }
    // Position in the screen list; -1 when the screen is not in it.
    int currentPosition() const;

    // Asks for a screen; the change happens at the end of the frame. A screen with
    // no layout logs one line and the current screen stays; so does one whose
    // controller has nothing to show, after the lines that say why.
    void load(const std::string& name);
    // Loads at once (start-up, tests). False, with a log line, when it cannot.
    // Not from a behaviour of the current screen: that is what `load` is for.
    bool loadNow(const std::string& name);
    // The first screen of a run, named by the player (a command line, a page's address):
    // only a screen of the list starts; any other name, such as a piece that layouts
    // include, is refused with the line of a screen that has no layout.
    bool startOn(const std::string& name);
    // The same with the layout of `name` loaded already, by a loader of its own (while the
    // window opened): nullopt when its file is missing. Its errors are logged as loadNow's.
    bool startOn(const std::string& name, std::optional<LoadedLayout> loadedAhead);
    // The packaged layout file of the screen `name`: "layouts/Menu.json".
    static std::string layoutFile(const std::string& name);
    void processPending();
    // Whether a screen change waits for processPending.
    bool hasPending() const { return hasPending_; }
    bool hasLayout(const std::string& name) const;

    // Hooks the change of screen; runs after the old screen is gone and the new
    // tree is built, before its behaviours wake. Returns an id for unhook.
    int onChange(std::function<void(const std::string& newScreen)> hook);
    void unhook(int id);

    // Keeps this root node alive across every later change of screen.
    void keepAcrossScreens(Node& node);
    bool isPersistent(const Node& root) const;

    // The screen's controller (the behaviour that the layout names), or null.
    Behaviour* controller() const { return controller_.get(); }

    LayoutLoader& loader() { return *loader_; }

private:
    void logNoLayout(const std::string& name);
    bool open(const std::string& name, LoadedLayout layout);
    void destroyScreenRoots();
    void runHooks(const std::string& name);
    bool isHooked(int id) const;

    ScreenHost& host_;
    std::unique_ptr<LayoutLoader> loader_;
    std::vector<std::string> list_;
    std::string current_;
    std::string pending_;
    bool hasPending_ = false;
    Ref<Behaviour> controller_;
    std::vector<NodeRef> persistent_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> hooks_;
    int nextHookId_ = 1;
};

}  // namespace chitayka
