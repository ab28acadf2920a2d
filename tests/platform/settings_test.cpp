/*
 * Checks how settings live in a real file: values reach the next run, a damaged file is set aside,
 * something that is not a regular file is left as it is, and leftovers of interrupted writes are
 * cleared. SettingsFile gives each test an empty folder and helpers that look at what lies beside
 * the settings file. A FileSettingsStore with a Settings over it plays one run of the program, and
 * a new pair on the same path plays the next. Loading happens as the pair is built, so a test has
 * to prepare the folder first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/file_settings_store.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/services/settings.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
protected:
    // The process id keeps parallel test processes apart. Tests in one process share this path, so
    // SetUp() starts by wiping it.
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
    int damagedCopies() { return static_cast<int>(damagedTexts().size()); }
    // A multiset, since the folder is listed in no fixed order and two copies with equal text must
    // count as two.
    std::multiset<std::string> damagedTexts()
    {
        std::multiset<std::string> texts;
        for (auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                std::ifstream in(entry.path());
                texts.insert({std::istreambuf_iterator<char>(in), {}});
            }
        return texts;
    }
    // Every name in the folder but the settings file's own.
    std::vector<std::string> othersInFolder()
    {
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(folder))
            if (entry.path() != file) names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(SettingsFile, WritesEveryChangeAndReadsItBackInTheNextRun)
{
    {
        FileSettingsStore store(file.string());
        Settings settings(store);
        EXPECT_EQ(settings.getInt("isSoundsOn", 1), 1);
        // 0 differs from the default 1 asked for below, so a lost value cannot pass for a saved
        // one.
        settings.setInt("isSoundsOn", 0);
        settings.setInt("openedTimes", 4);
    }
    FileSettingsStore store(file.string());
    Settings again(store);
    EXPECT_EQ(again.getInt("isSoundsOn", 1), 0);
    EXPECT_EQ(again.getInt("openedTimes", -1), 4);
    EXPECT_EQ(othersInFolder(), std::vector<std::string>{}) << "no temporary file is left behind";
}

TEST_F(SettingsFile, KeepsTheWholeRangeOfAnInt)
{
    write("{\"highest\": 2147483647, \"lowest\": -2147483648}");
    FileSettingsStore store(file.string());
    Settings settings(store);
    EXPECT_TRUE(settings.loadProblem().empty()) << settings.loadProblem();
    EXPECT_EQ(settings.getInt("highest", 0), 2147483647);
    // Written as a subtraction because 2147483648 is beyond an int, and negating it would give a
    // wider type.
    EXPECT_EQ(settings.getInt("lowest", 0), -2147483647 - 1);
}

// A link planted where a temporary file might go is never followed: what it points at stays.
TEST_F(SettingsFile, AWriteNeverFollowsALinkPlantedBesideIt)
{
    fs::path precious = folder / "precious.txt";
    std::ofstream(precious) << "keep me";
    // A store that opened the fixed name settings.json.tmp would write through this link into the
    // precious file.
    fs::create_symlink(precious, file.string() + ".tmp");
    {
        FileSettingsStore store(file.string());
        Settings(store).setInt("isSoundsOn", 0);
    }
    std::ifstream in(precious);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_TRUE(fs::is_symlink(file.string() + ".tmp"));
    // symlink_status() looks at the entry itself, so a link moved into place would not pass for a
    // file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_NE(read().find("\"isSoundsOn\": 0"), std::string::npos);
}

TEST_F(SettingsFile, AFailedWriteIsLoggedAndTheValueKeptForTheRun)
{
    FileSettingsStore store((folder / "deeper" / "settings.json").string());
    HeadlessBackend backend(CHITAYKA_DATA_DIR);
    Engine engine(backend, store, 1);
    // Put there only after the store and the engine are up, so they start with no problem to log;
    // the save then cannot make its folder, because a file has the name.
    std::ofstream(folder / "deeper") << "a file where the folder should be made";
    engine.settings().setInt("isSoundsOn", 0);
    ASSERT_EQ(backend.logs().size(), 1u);
    EXPECT_EQ(backend.logs()[0].rfind("settings could not be saved: ", 0), 0u) << backend.logs()[0];
    EXPECT_EQ(engine.settings().getInt("isSoundsOn", 1), 0);
}

TEST_F(SettingsFile, TwoDamagedFilesWithinASecondAreBothKept)
{
    // Both rounds end well within a second, so copies named by the second alone would collide and
    // one text would be lost.
    for (const char* damaged : {"first damage", "second damage"}) {
        write(damaged);
        FileSettingsStore store(file.string());
        Settings settings(store);
        EXPECT_NE(settings.loadProblem().find(".damaged-"), std::string::npos) << settings.loadProblem();
    }
    EXPECT_EQ(damagedTexts(), (std::multiset<std::string>{"first damage", "second damage"}));
}

TEST_F(SettingsFile, CreatesItsFolder)
{
    FileSettingsStore store((folder / "deeper" / "settings.json").string());
    Settings settings(store);
    settings.setInt("a", 1);
    EXPECT_TRUE(fs::exists(folder / "deeper" / "settings.json"));
}

// A kill during a write leaves its temporary file; the next run clears those away, and
// only those: the settings file's own pattern, in its folder, never through a link.
TEST_F(SettingsFile, TheNextRunRemovesWhatWritesCutShortLeftBehindAndNothingElse)
{
    write("{\"isSoundsOn\": 0}");
    for (int i = 0; i < 3; ++i) {
        // As a write makes its temporary file, and a kill then leaves it.
        std::string stale = file.string() + ".tmp-XXXXXX";
        int fd = ::mkstemp(stale.data());
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // Six letters and digits after the dash, the same shape as mkstemp() gives, so this one must
    // go as well.
    std::ofstream(folder / "settings.json.tmp-A1b2C3") << "{\"isSoundsOn\": 1";
    fs::path outside = fs::temp_directory_path() / ("chitayka-precious-" + std::to_string(::getpid()));
    std::ofstream(outside) << "keep me";
    // The name fits the pattern, but it is a link; both it and the file it points to outside must
    // stay.
    fs::create_symlink(outside, folder / "settings.json.tmp-link00");
    fs::create_directories(folder / "settings.json.tmp-folder");
    fs::create_directories(folder / "deeper");
    // Each name misses the pattern in one way: no suffix, five characters, seven, a dot among the
    // six, another file's name, a set-aside copy, an extra leading letter, or a place in a deeper
    // folder.
    const std::vector<std::string> others{
        "settings.json.tmp",         "settings.json.tmp-abcde",  "settings.json.tmp-abcdefg", "settings.json.tmp-abc.ef",
        "other.json.tmp-abcdef",     "settings.json.damaged-1",  "xsettings.json.tmp-abcdef", "deeper/settings.json.tmp-abcdef",
        "settings.json.tmp-folder/x"};
    for (const std::string& name : others) std::ofstream(folder / name) << "not ours";

    FileSettingsStore store(file.string());
    Settings settings(store);
    EXPECT_EQ(settings.getInt("isSoundsOn", 1), 0) << "the settings file itself is read as it was";

    std::set<std::string> left;
    for (auto& entry : fs::recursive_directory_iterator(folder))
        if (fs::symlink_status(entry.path()).type() != fs::file_type::directory)
            left.insert(entry.path().lexically_relative(folder).string());
    std::set<std::string> kept(others.begin(), others.end());
    kept.insert({"settings.json", "settings.json.tmp-link00"});
    EXPECT_EQ(left, kept);
    EXPECT_TRUE(fs::is_symlink(folder / "settings.json.tmp-link00")) << "a link is left as it is";
    std::ifstream precious(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(precious), {}), "keep me");
    // Lies beside the test folder, so TearDown() would not remove it.
    fs::remove(outside);
}

// Runs killed at any moment of their writes: each next run starts on a whole file, and
// what the kills left beside it is gone once a run has started.
TEST_F(SettingsFile, RunsKilledWhileWritingLeaveNoTemporaryFileForGood)
{
    // The delay before each kill grows by 0.7 ms, from 2 ms to 2 + 39 * 0.7 = 29.3 ms, so the
    // kills land at different points of the writing.
    constexpr int kKills = 40;
    for (int kill = 0; kill < kKills; ++kill) {
        {
            // Plays the next run, which must find a whole file or none. The block ends before the
            // fork, so the child starts with no live store of the parent's.
            FileSettingsStore store(file.string());
            Settings settings(store);
            EXPECT_TRUE(settings.loadProblem().empty()) << "kill " << kill << ": " << settings.loadProblem();
        }
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this branch: it saves one value after another until SIGKILL,
        // which it cannot catch and clean up after. The parent waits for its end before looking at
        // the file again.
        if (child == 0) {
            FileSettingsStore store(file.string());
            Settings settings(store);
            for (int value = 0;; ++value) settings.setInt("openedTimes", value);
        }
        ::usleep(static_cast<useconds_t>(2000 + 700 * kill));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    // One more start, to clear what the last kill may have left.
    FileSettingsStore store(file.string());
    Settings settings(store);
    EXPECT_TRUE(settings.loadProblem().empty()) << settings.loadProblem();
    EXPECT_EQ(othersInFolder(), std::vector<std::string>{});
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

    // Setting the damaged file aside does not end saving: the next change makes a good file under
    // the old name.
    settings.setInt("isSoundsOn", 0);
    EXPECT_NE(read().find("\"isSoundsOn\": 0"), std::string::npos);
}

// Well-formed, but far longer than any settings file: it is not read through.
const std::string kLongFile = "{\"isSoundsOn\": 0" + std::string(SettingsStore::kMaxBytes, ' ') + "}";

// 4294967296 is 2 to the 32nd and would become 0 when cut to 32 bits. The long file is kMaxBytes +
// 17 bytes, and its isSoundsOn of 0 would show if it were read. The parameter is a bare pointer,
// so that text has to live at namespace scope to outlast the tests.
INSTANTIATE_TEST_SUITE_P(Files, DamagedSettings,
                         ::testing::Values("{\"isSoundsOn\": 0, \"openedTi",     // half-written
                                           "\x01\x02garbage",                    //
                                           "[1, 2, 3]",                          // not an object
                                           "{\"isSoundsOn\": \"yes\"}",          // not an integer
                                           "",                                   //
                                           "{\"openedTimes\": 2147483648}",      // beyond an int
                                           "{\"openedTimes\": -2147483649}",     //
                                           "{\"openedTimes\": 4294967296}",      // would wrap to 0
                                           "{\"openedTimes\": 1e3}",             // not a whole number
                                           kLongFile.c_str()));

// Something that is not a regular file, named as the settings file.
struct NotAFile {
    const char* name;
    const char* kind;  // as the log line names it
    // Makes it at `path`; false when this machine does not let a test make one.
    bool (*make)(const fs::path& path, const fs::path& folder);
};

// gtest finds this by the argument type and prints the name instead of the struct's raw bytes.
void PrintTo(const NotAFile& c, std::ostream* out) { *out << c.name; }

bool makeDevice(const fs::path& path, unsigned minor)
{
    // Major 1 is the kernel's memory devices on Linux, with minor 3 for null and 5 for zero.
    // Making one needs privilege; without it mknod() fails and the test is skipped.
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

const NotAFile kNotFiles[] = {
    {"Folder", "a folder", [](const fs::path& path, const fs::path&) { return fs::create_directory(path); }},
    {"Pipe", "a pipe", [](const fs::path& path, const fs::path&) { return ::mkfifo(path.c_str(), 0600) == 0; }},
    {"CopyOfDevNull", "a device", [](const fs::path& path, const fs::path&) { return makeDevice(path, 3); }},
    {"CopyOfDevZero", "a device", [](const fs::path& path, const fs::path&) { return makeDevice(path, 5); }},
    {"LinkToAGoodFile", "a symbolic link",
     [](const fs::path& path, const fs::path& folder) {
         // A good file with 0 in it: had the link been followed, the test would read 0 and not its
         // default 1.
         std::ofstream(folder / "elsewhere.json") << "{\"isSoundsOn\": 0}";
         fs::create_symlink(folder / "elsewhere.json", path);
         return true;
     }},
};

class NotARegularFile : public SettingsFile, public ::testing::WithParamInterface<NotAFile> {};

// It is refused unread and left as it is, and the run goes on with its settings in memory.
TEST_P(NotARegularFile, IsLeftAloneAndTheSettingsLiveInMemory)
{
    if (!GetParam().make(file, folder)) GTEST_SKIP() << "this machine does not let a test make " << GetParam().kind;
    // Taken before the store exists, to compare with afterwards; the link itself is looked at, not
    // its target.
    auto type = fs::symlink_status(file).type();
    std::vector<std::string> others = othersInFolder();

    FileSettingsStore store(file.string());
    std::vector<std::string> logged;
    Settings settings(store, [&logged](const std::string& line) { logged.push_back(line); });
    // The line comes while Settings is being built, and the count of 1 at the end shows that a
    // later change adds none.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "settings file " + file.string() + " is " + GetParam().kind +
                             "; the settings live in memory for this run");
    EXPECT_TRUE(settings.inMemoryOnly());
    EXPECT_EQ(settings.getInt("isSoundsOn", 1), 1);

    settings.setInt("isSoundsOn", 0);
    EXPECT_EQ(settings.getInt("isSoundsOn", 1), 0);
    EXPECT_EQ(fs::symlink_status(file).type(), type);
    EXPECT_EQ(othersInFolder(), others) << "nothing set aside, nothing written";
    EXPECT_EQ(logged.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile, ::testing::ValuesIn(kNotFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemorySettings, AnEmptyStoreGivesDefaults)
{
    MemorySettingsStore store;
    Settings settings(store);
    EXPECT_EQ(settings.getInt("openedTimes", -1), -1);
    EXPECT_TRUE(settings.loadProblem().empty());
}

}  // namespace
}  // namespace chitayka
