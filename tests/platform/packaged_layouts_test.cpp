#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_registry.hpp"
#include "platform/layout/layout_loader.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;

const fs::path kLayouts = fs::path(CHITAYKA_DATA_DIR) / "layouts";

// A screen's layout stands in the folder of layouts itself...
std::vector<std::string> packagedScreens()
{
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(kLayouts))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

// ... and a piece in a folder of it, named by its path there ("pieces/app_manager.json").
std::vector<std::string> packagedPieces()
{
    std::vector<std::string> paths;
    for (auto& entry : fs::recursive_directory_iterator(kLayouts))
        if (entry.is_regular_file() && entry.path().extension() == ".json" && entry.path().parent_path() != kLayouts)
            paths.push_back(fs::relative(entry.path(), kLayouts).generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string testNameOf(std::string path)
{
    std::replace_if(path.begin(), path.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return path;
}

class PackagedLayout : public testing::EngineFixture, public ::testing::WithParamInterface<std::string> {
protected:
    PackagedLayout() { registerGameClasses(engine->screens().loader().registry()); }
};

TEST_P(PackagedLayout, LoadsWithoutErrorWithTheGamesClassesAndRuns)
{
    std::string file = "layouts/" + GetParam() + ".json";
    std::optional<std::string> text = backend.readPackagedFile(file);
    ASSERT_TRUE(text);

    LoadedLayout layout = engine->screens().loader().load(file, *text);
    EXPECT_TRUE(layout.ok()) << layout.errorText();

    ASSERT_TRUE(engine->screens().loadNow(GetParam()));
    advance(1.0);
    EXPECT_EQ(engine->screens().currentName(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Data, PackagedLayout, ::testing::ValuesIn(packagedScreens()),
                         [](const auto& info) { return info.param; });

using PackagedPiece = PackagedLayout;

// Each piece is checked whole on its own, in a layout that holds nothing else, so that
// it names only its own nodes and templates (and its pieces') and fits into any screen.
TEST_P(PackagedPiece, LoadsOnItsOwnWithoutErrorWithTheGamesClasses)
{
    std::string alone = nlohmann::json{{"include", GetParam()}, {"roots", nlohmann::json::array()}}.dump();
    LoadedLayout layout = engine->screens().loader().load("layouts/PieceAlone.json", alone);
    EXPECT_TRUE(layout.ok()) << layout.errorText();
}

INSTANTIATE_TEST_SUITE_P(Data, PackagedPiece, ::testing::ValuesIn(packagedPieces()),
                         [](const auto& info) { return testNameOf(info.param); });

}  // namespace
}  // namespace chitayka
