#include "platform/desktop/open_link.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace chitayka {

namespace {

bool hasAllowedScheme(const std::string& link)
{
    for (const char* scheme : {"https://", "http://", "market://"})
        if (link.rfind(scheme, 0) == 0) return true;
    return false;
}

}  // namespace

bool openLink(const std::string& link)
{
    if (!hasAllowedScheme(link)) return false;
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(link.c_str()), nullptr};
    // Openers that ended since the last link are reaped, so no zombie stays for long.
    static std::vector<pid_t> running;
    std::erase_if(running, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Some openers wait for the browser to close: the game must not wait with them.
    running.push_back(child);
    return true;
}

}  // namespace chitayka
