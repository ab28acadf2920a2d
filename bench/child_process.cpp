#include "child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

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

// Spawns the program with standard error on a pipe, whose read end `readEnd` takes; 0 when
// it could not start. Our copy of the write end goes, or the pipe never reports the child's end.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, Descriptor& readEnd)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return 0;
    readEnd.fd = fds[0];
    Descriptor writeEnd{fds[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 2);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : 0;
}

// Reads what the child writes until `until`, so that its writes never block on a full pipe.
void drainUntil(int fd, std::string& output, Clock::time_point until)
{
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return;
        pollfd waiting{fd, POLLIN, 0};
        int ready = poll(&waiting, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            std::this_thread::sleep_until(until);  // closed: nothing more to read
            return;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
}

// The processor time of all of a process's threads so far, in seconds; negative when it is gone.
double cpuSecondsOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // The fields after the command's name, which is in parentheses and may hold spaces.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    // From the state (field 3) on; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 3 && field == "Z") return -1;
        if (index == 14) user = std::stoull(field);
        if (index == 15) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The most memory a running process has held, in kibibytes; 0 when it can't be read. Its
// own: a child's ru_maxrss from wait4 holds at least the parent's peak, as the child
// shared or copied the parent's memory until it ran the program.
long peakResidentKiBOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

SampledRun runAndSample(const std::string& program, const std::vector<std::string>& arguments, double settleSeconds,
                        double sampleSeconds)
{
    SampledRun run;
    Descriptor readEnd;
    pid_t pid = spawn(program, arguments, readEnd);
    if (pid == 0) return run;
    run.started = true;
    auto seconds = [](double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };

    drainUntil(readEnd.fd, run.errorOutput, Clock::now() + seconds(settleSeconds));
    double cpuBefore = cpuSecondsOf(pid);
    Clock::time_point sampleStart = Clock::now();
    drainUntil(readEnd.fd, run.errorOutput, sampleStart + seconds(sampleSeconds));
    double cpuAfter = cpuSecondsOf(pid);
    run.sampleSeconds = secondsSince(sampleStart);
    run.sampled = cpuBefore >= 0 && cpuAfter >= 0;
    run.cpuSeconds = cpuAfter - cpuBefore;
    long peakWhileRunning = peakResidentKiBOf(pid);

    // Given two seconds to close its window; past that it is stopped for good.
    kill(pid, SIGTERM);
    Clock::time_point deadline = Clock::now() + seconds(2);
    int status = 0;
    rusage usage{};
    pid_t ended = 0;
    while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0 && Clock::now() < deadline)
        drainUntil(readEnd.fd, run.errorOutput, Clock::now() + seconds(0.05));
    if (ended == 0) {
        kill(pid, SIGKILL);
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
    }
    run.exitedCleanly = ended == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakResidentKiB = peakWhileRunning > 0 ? peakWhileRunning : usage.ru_maxrss;  // kibibytes on Linux
    return run;
}

ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& watchPrefix, double timeoutSeconds)
{
    ChildRun run;
    Descriptor readEnd;
    Clock::time_point start = Clock::now();
    pid_t pid = spawn(program, arguments, readEnd);
    if (pid == 0) return run;
    run.started = true;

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
