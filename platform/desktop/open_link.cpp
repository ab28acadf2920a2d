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
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // xdg-open hands the link over and exits quickly; reap it so no zombie stays.
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace chitayka
