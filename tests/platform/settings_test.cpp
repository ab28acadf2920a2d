#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/desktop/file_settings_store.hpp"
#include "platform/services/settings.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("chitayka-settings-" + std::to_string(::getpid()));
    fs::path file = folder / "settings.json";

    void SetUp() override
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void write(const std::string& text) { std::ofstream(file) << text; }
    std::string read()
    {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    int damagedCopies()
    {
        int n = 0;
        for (auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(SettingsFile, WritesEveryChangeAndReadsItBackInTheNextRun)
{
    {
        FileSettingsStore store(file.string());
        Settings settings(store);
        EXPECT_EQ(settings.getInt("isSoundsOn", 1), 1);
        settings.setInt("isSoundsOn", 0);
        settings.setInt("openedTimes", 4);
    }
    FileSettingsStore store(file.string());
    Settings again(store);
    EXPECT_EQ(again.getInt("isSoundsOn", 1), 0);
    EXPECT_EQ(again.getInt("openedTimes", -1), 4);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(SettingsFile, CreatesItsFolder)
{
    FileSettingsStore store((folder / "deeper" / "settings.json").string());
    Settings settings(store);
    settings.setInt("a", 1);
    EXPECT_TRUE(fs::exists(folder / "deeper" / "settings.json"));
}

class DamagedSettings : public SettingsFile, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedSettings, AreSetAsideAndDefaultsUsed)
{
    write(GetParam());
    FileSettingsStore store(file.string());
    Settings settings(store);
    EXPECT_FALSE(settings.loadProblem().empty());
    EXPECT_EQ(settings.getInt("isSoundsOn", 1), 1);
    EXPECT_EQ(damagedCopies(), 1) << "the damaged file is kept for a look later";

    settings.setInt("isSoundsOn", 0);
    EXPECT_NE(read().find("\"isSoundsOn\": 0"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettings,
                         ::testing::Values("{\"isSoundsOn\": 0, \"openedTi",  // half-written
                                           "\x01\x02garbage",                 //
                                           "[1, 2, 3]",                       // not an object
                                           "{\"isSoundsOn\": \"yes\"}",       // not an integer
                                           ""));

TEST(MemorySettings, AnEmptyStoreGivesDefaults)
{
    MemorySettingsStore store;
    Settings settings(store);
    EXPECT_EQ(settings.getInt("openedTimes", -1), -1);
    EXPECT_TRUE(settings.loadProblem().empty());
}

}  // namespace
}  // namespace chitayka
