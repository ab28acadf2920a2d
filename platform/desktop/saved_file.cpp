/*
 * Checks the name, makes the folder, writes the text to a ".tmp" sibling and renames that into
 * place. Failures come back as Way::Failed with a reason, success as the path written.
 */
#include "platform/desktop/saved_file.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace chitayka {

namespace {

bool isPlainName(const std::string& name)
{
    // A leading dot rules out "." and ".." along with hidden names, so with both slashes barred
    // the file lands directly in the folder.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

SavedFile failed(std::string why) { return {SavedFile::Way::Failed, std::move(why)}; }

}  // namespace

SavedFile writeIntoFolder(const std::string& folder, const std::string& name, const std::string& text)
{
    namespace fs = std::filesystem;
    if (!isPlainName(name)) return failed("not a plain file name: \"" + name + "\"");
    std::error_code error;
    fs::create_directories(folder.empty() ? "." : folder, error);
    if (error) return failed("could not make the folder " + folder + ": " + error.message());

    fs::path target = fs::absolute(fs::path(folder.empty() ? "." : folder) / name, error).lexically_normal();
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may fail only when it is handed on, so it is flushed before the stream is
        // tested.
        out.flush();
        if (!out) {
            fs::remove(temporary, error);
            return failed("could not write " + temporary.string());
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return failed("could not rename " + temporary.string() + " to " + target.string());
    }
    return {SavedFile::Way::Written, target.string()};
}

}  // namespace chitayka
