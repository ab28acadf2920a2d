// The real game killed at random moments while it writes its record of play: every
// start after a kill finds the database whole, holding all that was committed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/sqlite_play_record_store.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;

// A scripted game on the find-image screen, fed line by line through a pipe.
class ScriptedGame {
public:
    explicit ScriptedGame(const fs::path& settings)
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeEnds[0], STDIN_FILENO);
            ::close(pipeEnds[1]);
            std::freopen("/dev/null", "w", stdout);
            std::string settingsPath = settings.string();
            ::execl(CHITAYKA_BINARY, CHITAYKA_BINARY, "--headless", "--seed", "3", "--screen", "FindImage",
                    "--settings", settingsPath.c_str(), "--script", "-", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeEnds[0]);
        input_ = pipeEnds[1];
    }
    ~ScriptedGame()
    {
        if (input_ >= 0) ::close(input_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0 && input_ >= 0; }
    void send(const std::string& lines) { [[maybe_unused]] auto n = ::write(input_, lines.data(), lines.size()); }
    void kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
};

// Every picture tapped in turn, over and over: right and wrong answers, and the visit growing.
std::string tapsThroughThePictures(int rounds)
{
    std::string lines;
    for (int round = 0; round < rounds; ++round)
        for (int choice = 0; choice < 4; ++choice)
            lines += "tap @buttonsPanel/#" + std::to_string(choice) + "\nwait 2.2\n";
    return lines;
}

// The answers committed, read as the sqlite3 tool would; -1 when the database cannot be read.
long committedAnswers(const fs::path& file)
{
    sqlite3* db = nullptr;
    long count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM answers", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            count = sqlite3_column_int64(query, 0);
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return count;
}

TEST(RecordOfPlay, SurvivesTheGameKilledWhileWriting)
{
    fs::path folder = fs::temp_directory_path() / ("chitayka-kills-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::path settings = folder / "settings.json";
    fs::path database = folder / "records.sqlite";

    long committed = 0;
    constexpr int kKills = 4;
    for (int kill = 0; kill < kKills; ++kill) {
        ScriptedGame game(settings);
        ASSERT_TRUE(game.started());
        game.send("wait 1\ntap @level1Button\nwait 1.8\n" + tapsThroughThePictures(2));
        // Waits until this run's first answers are committed: those must outlive the kill.
        long before = committed;
        for (int tries = 0; tries < 200 && committedAnswers(database) <= before; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        committed = committedAnswers(database);
        ASSERT_GT(committed, before) << "kill " << kill << ": nothing was committed";
        // Many more answers and a long visit, and the kill lands somewhere among their writes.
        game.send(tapsThroughThePictures(40) + "wait 600\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + 150 * kill));
        game.kill();

        std::vector<std::string> logs;
        SqlitePlayRecordStore store(database.string(), [&](const std::string& line) { logs.push_back(line); });
        EXPECT_TRUE(store.onDisk());
        EXPECT_TRUE(logs.empty()) << "kill " << kill << ": " << logs.front();
        PlayRecords records = store.recordsSince(0);
        EXPECT_GE(static_cast<long>(records.answers.size()), committed) << "kill " << kill;
        for (const AnswerRecord& answer : records.answers) EXPECT_EQ(answer.game, "FindImage");
        EXPECT_FALSE(records.visits.empty());
        committed = static_cast<long>(records.answers.size());
    }
    for (auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace chitayka
