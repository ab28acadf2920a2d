#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_registry.hpp"
#include "platform/layout/layout_loader.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

std::vector<std::string> packagedScreens()
{
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CHITAYKA_DATA_DIR) / "layouts"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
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

}  // namespace
}  // namespace chitayka
