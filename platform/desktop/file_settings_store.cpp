#include "platform/desktop/file_settings_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/desktop/settings_temporaries.hpp"

namespace chitayka {

namespace fs = std::filesystem;

namespace {

// Closes a file descriptor when it goes.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }
    // Closes now; false when the close reports an error (for a written file: a failed write).
    bool close()
    {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string systemError() { return std::strerror(errno); }

const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

StoredSettings unusable(const std::string& path, const std::string& what)
{
    return {StoredSettings::State::Unusable, {}, "settings file " + path + " " + what, {}};
}

StoreResult failed(const std::string& what) { return {false, what + ": " + systemError()}; }

bool writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename in the folder last through a power cut. Some file systems cannot
// flush a folder; the file is in place all the same, so that is no failure.
void flushFolder(const fs::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames `from` to `to` unless `to` exists; errno is EEXIST when it does.
bool renameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the exclusive rename: look first, then rename.
    struct stat existing {};
    if (::lstat(to.c_str(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

StoredSettings FileSettingsStore::read()
{
    // Read once, as a run starts: what a write cut short by a kill left behind goes now, or never would.
    if (!swept_) {
        swept_ = true;
        removeStaleTemporaries(path_);
    }
    // Looked at before it is opened: opening a device or a pipe may block or act.
    struct stat named {};
    if (::lstat(path_.c_str(), &named) != 0) {
        if (errno == ENOENT) return {};
        return unusable(path_, "cannot be read: " + systemError());
    }
    if (!S_ISREG(named.st_mode)) return unusable(path_, std::string("is ") + kindOf(named.st_mode));

    OpenFile file(::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0) return unusable(path_, "cannot be read: " + systemError());
    // What was opened is what was looked at, not something put in its place since.
    struct stat opened {};
    if (::fstat(file.fd(), &opened) != 0) return unusable(path_, "cannot be read: " + systemError());
    if (!S_ISREG(opened.st_mode)) return unusable(path_, std::string("is ") + kindOf(opened.st_mode));

    std::string text;
    char chunk[4096];
    while (text.size() <= kMaxBytes) {
        size_t wanted = std::min(sizeof chunk, kMaxBytes + 1 - text.size());
        ssize_t n = ::read(file.fd(), chunk, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unusable(path_, "cannot be read: " + systemError());
        if (n == 0) break;
        text.append(chunk, static_cast<size_t>(n));
    }
    if (text.size() > kMaxBytes) return {StoredSettings::State::TooLong, {}, {}, {}};
    return {StoredSettings::State::Found, std::move(text), {}, {}};
}

StoreResult FileSettingsStore::writeAtomically(const std::string& text)
{
    fs::path target(path_);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ignored;
    fs::create_directories(folder, ignored);  // a failure shows as the temporary file's

    // mkostemp creates the file with O_CREAT | O_EXCL under a name of its own: a
    // file or a link planted beside the settings is never opened, let alone followed.
    std::string temporary = temporaryTemplateFor(path_);
    OpenFile file(::mkostemp(temporary.data(), O_CLOEXEC | O_NOFOLLOW));
    if (file.fd() < 0) return failed("cannot create a temporary file beside " + path_);

    bool written = writeAll(file.fd(), text) && ::fsync(file.fd()) == 0;
    int error = written ? 0 : errno;
    if (!file.close() && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        errno = error;
        StoreResult result = failed("cannot write " + temporary);
        ::unlink(temporary.c_str());
        return result;
    }
    if (::rename(temporary.c_str(), path_.c_str()) != 0) {
        StoreResult result = failed("cannot replace " + path_);
        ::unlink(temporary.c_str());
        return result;
    }
    flushFolder(folder);
    return {true, {}};
}

StoreResult FileSettingsStore::setAside()
{
    struct stat named {};
    if (::lstat(path_.c_str(), &named) != 0) return failed("cannot look at " + path_);
    if (!S_ISREG(named.st_mode)) return {false, path_ + " is " + kindOf(named.st_mode)};

    // Two damaged files within one second keep apart: the second gets a number.
    std::string first = path_ + ".damaged-" + std::to_string(std::time(nullptr));
    constexpr int kMostCopies = 1000;
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        std::string name = copy == 1 ? first : first + "-" + std::to_string(copy);
        if (renameWithoutReplacing(path_, name)) return {true, name};
        if (errno != EEXIST) return failed("cannot rename " + path_ + " to " + name);
    }
    return {false, "too many damaged copies beside " + path_};
}

std::string defaultSettingsPath()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/chitayka/settings.json";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/chitayka/settings.json";
    return "chitayka-settings.json";
}

}  // namespace chitayka
