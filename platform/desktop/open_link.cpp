#include "platform/desktop/open_link.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/kit/links.hpp"

extern char** environ;

namespace chitayka {

bool openLink(const std::string& link)
{
    if (!isOpenableLink(link)) return false;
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
