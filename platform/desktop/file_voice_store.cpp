/*
 * Keeps recordings as WAV files whose names are paths relative to the store's folder, without the
 * extension. Reading, writing and removing check the name with isRecordingName before they touch
 * the disk, and names() lists only what passes the same check. Writing goes through
 * FileSettingsStore for its atomic replacement.
 */
#include "platform/desktop/file_voice_store.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/desktop/file_settings_store.hpp"

namespace chitayka {

namespace fs = std::filesystem;

namespace {

const std::string kOwnFolder = "Sounds/LetterSounds/";
const std::string kExtension = ".wav";
// A 3 s recording is some 260 KiB; anything far larger was not written by the game.
constexpr std::uintmax_t kMostBytes = 4 * 1024 * 1024;

bool isRecordingName(const std::string& name)
{
    // The prefix ends in a slash, so a sibling folder whose name merely begins alike is refused,
    // as is the bare folder.
    if (name.rfind(kOwnFolder, 0) != 0 || name.size() == kOwnFolder.size()) return false;
    for (const auto& part : fs::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

}  // namespace

std::vector<std::string> FileVoiceStore::names() const
{
    std::vector<std::string> out;
    std::error_code ec;
    fs::path root(folder_);
    if (!fs::is_directory(root / kOwnFolder, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(root / kOwnFolder, ec); !ec && it != fs::end(it); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != kExtension) continue;
        // "Sounds/LetterSounds/alphabet/б.wav" under the root becomes
        // "Sounds/LetterSounds/alphabet/б"; fileOf puts the extension back.
        std::string name = fs::relative(it->path(), root, ec).replace_extension().generic_string();
        if (!ec && isRecordingName(name)) out.push_back(name);
    }
    return out;
}

std::optional<std::string> FileVoiceStore::read(const std::string& name) const
{
    std::error_code ec;
    // A failed file_size returns the largest uintmax_t, so it is refused here as too long.
    if (!isRecordingName(name) || !fs::is_regular_file(fileOf(name), ec) || fs::file_size(fileOf(name), ec) > kMostBytes)
        return std::nullopt;
    std::ifstream in(fileOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

bool FileVoiceStore::write(const std::string& name, const std::string& wav)
{
    if (!isRecordingName(name)) return false;
    std::error_code ec;
    fs::create_directories(fs::path(fileOf(name)).parent_path(), ec);
    return FileSettingsStore(fileOf(name)).writeAtomically(wav).done;
}

bool FileVoiceStore::remove(const std::string& name)
{
    std::error_code ec;
    // False also when there was no such recording to remove.
    return isRecordingName(name) && fs::remove(fileOf(name), ec);
}

std::string voiceFolderBeside(const std::string& settingsPath)
{
    // A bare file name has no parent, which gives "voice" in the working directory.
    fs::path folder = fs::path(settingsPath).parent_path();
    return (folder.empty() ? fs::path("voice") : folder / "voice").string();
}

}  // namespace chitayka
