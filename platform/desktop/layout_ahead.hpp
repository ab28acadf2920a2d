#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/layout/layout_loader.hpp"
#include "platform/services/packaged_files.hpp"

namespace chitayka {

// One layout file read, parsed and built on a thread of its own, with a loader of its own,
// while the thread that asked for it does other work (the window opening). The trees are
// built and bound but nothing in them is woken: the screen that takes them wakes them.
class LayoutAhead {
public:
    using TeachClasses = std::function<void(ComponentRegistry&)>;
    // Work on what was built, on the loading thread once it is built (the trees only read).
    using ThenWithIt = std::function<void(const LoadedLayout&)>;

    // Reads `file` ("layouts/Menu.json") and the pieces it includes through `files`, which
    // the trees' templates go on reading through: `files` must outlive what take() returns.
    // `teach` registers the classes the layout may name, on the loading thread; `then`, when
    // given, runs there once the layout is built without a fault. An empty `file` loads nothing.
    LayoutAhead(const PackagedFiles& files, std::string file, TeachClasses teach, ThenWithIt then = nullptr);
    ~LayoutAhead();  // waits for the loading thread
    LayoutAhead(const LayoutAhead&) = delete;
    LayoutAhead& operator=(const LayoutAhead&) = delete;

    // Waits for the layout and hands it over, once: nullopt when the file is missing (or
    // was taken already, or none was asked for).
    std::optional<LoadedLayout> take();
    // Waits until the loading thread, `then` included, is done.
    void join();

private:
    void load(const PackagedFiles& files, const TeachClasses& teach, const ThenWithIt& then);

    std::string file_;
    std::optional<LoadedLayout> loaded_;  // written by the loading thread alone, read after it is joined
    std::thread thread_;                  // last: it starts once the rest is made
};

}  // namespace chitayka
