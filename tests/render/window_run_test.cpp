// The real program in a window with the default renderer (on a virtual display:
// Mesa's llvmpipe through GL), run to its screenshot and its exit. In the sanitizer
// build that exit is also LeakSanitizer's verdict on the whole run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "window_support.hpp"

namespace chitayka {
namespace {

namespace fs = std::filesystem;

TEST(WindowRun, TheDefaultRendererRunsToAScreenshotAndExitsCleanly)
{
    if (!testing::hasDisplay()) GTEST_SKIP() << testing::kNoDisplay;
    fs::path folder = fs::temp_directory_path() / ("chitayka-window-run-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::path screenshot = folder / "menu.png", errors = folder / "errors.txt";

    std::string command = std::string(CHITAYKA_BINARY) + " --window 640x400 --screenshot " + screenshot.string() +
                          " --after 0.5 --settings " + (folder / "settings.json").string() + " 2> " +
                          errors.string();
    int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::string errorOutput{std::istreambuf_iterator<char>(in), {}};

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ":\n" << errorOutput;
    EXPECT_TRUE(fs::is_regular_file(screenshot));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace chitayka
