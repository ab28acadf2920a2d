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
    // No desktop has a handler for store links: xdg-open hands them to gio, which says
    // "Operation not supported", or to a browser, which shows an error page. The store's
    // page on the web is the same app's.
    std::string opened = storePageOnTheWeb(link);
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), opened.data(), nullptr};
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
