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

    // Reads `file` ("layouts/Menu.json") and the pieces it includes through `files`, which
    // the trees' templates go on reading through: `files` must outlive what take() returns.
    // `teach` registers the classes the layout may name, on the loading thread. An empty
    // `file` loads nothing.
    LayoutAhead(const PackagedFiles& files, std::string file, TeachClasses teach);
    ~LayoutAhead();  // waits for the loading thread
    LayoutAhead(const LayoutAhead&) = delete;
    LayoutAhead& operator=(const LayoutAhead&) = delete;

    const std::string& file() const { return file_; }
    // Waits for the layout and hands it over, once: nullopt when the file is missing (or
    // was taken already, or none was asked for).
    std::optional<LoadedLayout> take();

private:
    void load(const PackagedFiles& files, const TeachClasses& teach);

    std::string file_;
    std::optional<LoadedLayout> loaded_;  // written by the loading thread alone, read after it is joined
    std::thread thread_;                  // last: it starts once the rest is made
};

}  // namespace chitayka
