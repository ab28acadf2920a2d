// The real program's scripted run on the parents' screen: a script passes the gate with
// hold, exports the records, and the file lands beside the settings file that
// --settings names, where the window would put it, with its path on the screen.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace chitayka {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ParentsRun, AScriptedExportIsWrittenBesideTheSettingsAndTheScreenSaysWhere)
{
    fs::path folder = fs::temp_directory_path() / ("chitayka-parents-run-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    fs::path script = folder / "export.script", output = folder / "out.txt", errors = folder / "errors.txt";
    std::ofstream(script) << "hold @circleShape 3\ntap @exportButton\ntext @statusText\n";

    std::string command = std::string(CHITAYKA_BINARY) + " --headless --seed 1 --screen Parents --settings " +
                          (folder / "data" / "settings.json").string() + " --script " + script.string() + " > " +
                          output.string() + " 2> " + errors.string();
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ":\n" << contentsOf(errors);

    std::string printed = contentsOf(output);
    std::smatch saved;
    ASSERT_TRUE(std::regex_search(printed, saved, std::regex(R"(saved (\S+/chitayka-\d{4}-\d\d-\d\d\.csv)\n)"))) << printed;
    fs::path file = saved[1].str();
    EXPECT_EQ(fs::canonical(file.parent_path()), fs::canonical(folder / "data"));
    EXPECT_NE(printed.find("text Файл сохранён: " + file.string() + "\n"), std::string::npos) << printed;
    EXPECT_EQ(contentsOf(file).rfind("\xEF\xBB\xBFkind,when,game,", 0), 0u) << "a CSV with its byte order mark and header";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace chitayka
