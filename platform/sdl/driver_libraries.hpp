#pragma once

#include <set>
#include <string>

namespace chitayka {

// The graphics driver's shared libraries, kept loaded in a build with
// LeakSanitizer.
//
// SDL unloads the GL driver when the window goes, before the process exits and
// LeakSanitizer looks. What the driver keeps in its own globals then looks lost,
// and its code can no longer be named in a report or a suppression. Kept in
// memory until the exit, the driver's memory is seen as reachable and anything
// it truly loses is reported under its library's name. Elsewhere this does nothing.
class DriverLibraries {
public:
    // Notes what is loaded before the driver.
    DriverLibraries();
    // Keeps every library loaded since, until the process exits.
    void keepLoadedUntilExit() const;

private:
    std::set<std::string> before_;
};

}  // namespace chitayka
