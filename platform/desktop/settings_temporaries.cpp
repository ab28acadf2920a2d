#include "platform/desktop/settings_temporaries.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string_view>

namespace chitayka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMark = ".tmp-";
constexpr std::size_t kUniqueLetters = 6;  // the XXXXXX that mkostemp fills in

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// "settings.json.tmp-a1B2c3" for the settings file "settings.json", and nothing else.
bool isTemporaryOf(std::string_view name, std::string_view settingsName)
{
    if (name.size() != settingsName.size() + kMark.size() + kUniqueLetters) return false;
    if (name.substr(0, settingsName.size()) != settingsName) return false;
    if (name.substr(settingsName.size(), kMark.size()) != kMark) return false;
    for (char c : name.substr(settingsName.size() + kMark.size()))
        if (!isLetterOrDigit(c)) return false;
    return true;
}

// Closes a folder listing when it goes.
class FolderListing {
public:
    explicit FolderListing(DIR* dir) : dir_(dir) {}
    ~FolderListing()
    {
        if (dir_) ::closedir(dir_);
    }
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;
    DIR* get() const { return dir_; }

private:
    DIR* dir_;
};

}  // namespace

std::string temporaryTemplateFor(const std::string& settingsPath) { return settingsPath + std::string(kMark) + "XXXXXX"; }

int removeStaleTemporaries(const std::string& settingsPath)
{
    fs::path target(settingsPath);
    std::string settingsName = target.filename().string();
    if (settingsName.empty()) return 0;
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    FolderListing listing(::fdopendir(fd));
    if (!listing.get()) {
        ::close(fd);
        return 0;
    }
    fd = ::dirfd(listing.get());
    int removed = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!isTemporaryOf(entry->d_name, settingsName)) continue;
        // Looked at where it stands, not through a link; what is removed is the name, never what a link points at.
        struct stat found {};
        if (::fstatat(fd, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(found.st_mode)) continue;
        if (::unlinkat(fd, entry->d_name, 0) == 0) ++removed;
    }
    return removed;
}

}  // namespace chitayka
