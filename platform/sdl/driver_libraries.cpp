/*
 * Compares the libraries loaded now with those noted at construction and pins the newcomers, in
 * address-sanitizer builds only. The object must therefore be made before the driver loads, and
 * keepLoadedUntilExit called while the driver is still loaded.
 */
#include "platform/sdl/driver_libraries.hpp"

#include <dlfcn.h>
#include <link.h>

#if defined(__SANITIZE_ADDRESS__)
#define CHITAYKA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Tested in a nested #if, since a preprocessor without __has_feature could not parse the call.
#define CHITAYKA_LEAK_CHECKED 1
#endif
#endif

namespace chitayka {

namespace {

[[maybe_unused]] std::set<std::string> loadedLibraries()
{
    std::set<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is listed with an empty name and is skipped; returning 0 keeps the
            // walk going.
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &paths);
    return paths;
}

}  // namespace

#ifdef CHITAYKA_LEAK_CHECKED

DriverLibraries::DriverLibraries() : before_(loadedLibraries()) {}

void DriverLibraries::keepLoadedUntilExit() const
{
    // RTLD_NOLOAD opens nothing new; RTLD_NODELETE makes a later dlclose leave the library mapped.
    for (const std::string& path : loadedLibraries())
        if (!before_.count(path)) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

#else

DriverLibraries::DriverLibraries() = default;
void DriverLibraries::keepLoadedUntilExit() const {}

#endif

}  // namespace chitayka
