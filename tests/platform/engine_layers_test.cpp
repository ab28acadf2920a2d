#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace chitayka {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(CHITAYKA_DATA_DIR).parent_path();

// The layers of the README's table of folders: a file of the engine includes only
// files of its own layer and of those below. The files of platform/ itself are the
// engine's top, but for the two that everything stands on.
const std::map<std::string, int> kLayers = {
    {"platform/math", 0},    {"platform/services", 1}, {"platform/scene", 2},    {"platform/ui", 2},
    {"platform/motion", 2},  {"platform/layout", 3},   {"platform/backend", 3},  {"platform/input", 4},
    {"platform", 5},         {"platform/kit", 6},      {"platform/desktop", 7},  {"platform/headless", 8},
    {"platform/sdl", 8},     {"platform/web", 8},
};

// "platform/scene/node.hpp" is in "platform/scene"; "platform/math.hpp" is "platform/math".
std::string unitOf(const fs::path& path)
{
    fs::path folder = path.parent_path();
    if (folder == "platform") {
        std::string own = "platform/" + path.stem().string();
        if (kLayers.count(own)) return own;
    }
    return folder.generic_string();
}

std::optional<int> layerOf(const fs::path& path)
{
    auto found = kLayers.find(unitOf(path));
    if (found == kLayers.end()) return std::nullopt;
    return found->second;
}

std::vector<fs::path> engineSources()
{
    std::vector<fs::path> sources;
    for (auto& entry : fs::recursive_directory_iterator(kSourceRoot / "platform")) {
        fs::path extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".hpp"))
            sources.push_back(fs::relative(entry.path(), kSourceRoot));
    }
    return sources;
}

TEST(EngineLayers, EveryFolderOfTheEngineHasALayer)
{
    std::vector<fs::path> sources = engineSources();
    ASSERT_FALSE(sources.empty()) << kSourceRoot;
    for (const fs::path& source : sources)
        EXPECT_TRUE(layerOf(source)) << source.generic_string() << ": its folder needs a layer in the README and here";
}

TEST(EngineLayers, NoIncludeRunsUpToAHigherLayer)
{
    const std::regex include(R"(^\s*#\s*include\s*"(platform/[^"]+)\")");
    for (const fs::path& source : engineSources()) {
        std::optional<int> from = layerOf(source);
        if (!from) continue;  // the test above names it
        std::ifstream in(kSourceRoot / source);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            std::optional<int> to = layerOf(fs::path(match[1].str()));
            EXPECT_TRUE(to && *to <= *from) << source.generic_string() << ":" << number << " (layer " << *from
                                            << ") includes " << match[1] << " (layer " << (to ? *to : -1) << ")";
        }
    }
}

}  // namespace
}  // namespace chitayka
