#include "child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace chitayka::bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0) close(fd);
    }
};

// Looks for the watched line among the complete lines read so far.
void findWatchedLine(ChildRun& run, const std::string& prefix, Clock::time_point start)
{
    if (run.secondsToLine >= 0) return;
    for (std::size_t at = 0; at < run.errorOutput.size();) {
        std::size_t end = run.errorOutput.find('\n', at);
        if (end == std::string::npos) return;
        if (run.errorOutput.compare(at, prefix.size(), prefix) == 0) {
            run.secondsToLine = secondsSince(start);
            run.watchedLine = run.errorOutput.substr(at, end - at);
            return;
        }
        at = end + 1;
    }
}

// Reads standard error to its end, or until the time is up; false when it was.
bool readUntilClosed(int fd, ChildRun& run, const std::string& prefix, Clock::time_point start, double timeout)
{
    char buffer[4096];
    for (;;) {
        double left = timeout - secondsSince(start);
        if (left <= 0) return false;
        pollfd waiting{fd, POLLIN, 0};
        int ready = poll(&waiting, 1, static_cast<int>(left * 1000) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return false;
        if (ready < 0) return true;  // nothing more can be read; the exit status tells the rest
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
        run.errorOutput.append(buffer, static_cast<std::size_t>(got));
        findWatchedLine(run, prefix, start);
    }
}

}  // namespace

ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& watchPrefix, double timeoutSeconds)
{
    ChildRun run;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return run;
    Descriptor readEnd{fds[0]}, writeEnd{fds[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 2);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    Clock::time_point start = Clock::now();
    pid_t pid = 0;
    int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return run;
    run.started = true;
    // Our copy of the write end must go, or the pipe never reports the child's end.
    close(writeEnd.fd);
    writeEnd.fd = -1;

    bool inTime = readUntilClosed(readEnd.fd, run, watchPrefix, start, timeoutSeconds);
    if (!inTime) kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.exitedCleanly = inTime && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakResidentKiB = usage.ru_maxrss;  // kibibytes on Linux
    return run;
}

}  // namespace chitayka::bench
