/*
 * These tests drive the command line parser through its public entry point, handing it word lists
 * as a shell would and checking either the options that come back or the error text. The cases go
 * through parse(), which turns plain strings into the argc and argv that parseOptions() takes. A
 * refusal is an empty optional plus a message in the error string, so tests of success assert the
 * optional before reading a field. The last test skips parsing and looks for fragments in the help
 * text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"

namespace chitayka {
namespace {

// The words are taken by value because the parser wants mutable char pointers: they point into
// this function's own copies, which live until the call returns.
std::optional<AppOptions> parse(std::vector<std::string> arguments, std::string& error)
{
    // The program name fills argv[0], so an empty word list still gives an argc of 1. It has to go
    // in before any pointer is collected, since inserting moves the strings and may reallocate the
    // vector.
    arguments.insert(arguments.begin(), "chitayka");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

struct SeedCase {
    const char* text;
    std::optional<uint64_t> seed;  // none: refused
};

// A seed is decimal digits that fit in 64 bits: never wrapped, clamped or read past a sign or a space.
TEST(CommandLine, TheSeedIsADecimalNumberThatFits)
{
    // The two long neighbours straddle the limit: 18446744073709551615 is 2^64 - 1 and is
    // accepted, while one more is refused.
    const SeedCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const SeedCase& c : cases) {
        std::string error;
        std::optional<AppOptions> options = parse({"--seed", c.text}, error);
        // This asks whether a seed is expected at all, not whether it is nonzero: the row for "0"
        // holds a value and so takes the accepting branch.
        if (c.seed) {
            ASSERT_TRUE(options) << '"' << c.text << "\": " << error;
            EXPECT_EQ(options->seed, c.seed) << c.text;
        } else {
            EXPECT_FALSE(options) << '"' << c.text << "\" was taken";
            EXPECT_NE(error.find("--seed needs a whole number"), std::string::npos) << error;
        }
    }
}

TEST(CommandLine, TheRendererIsChosenByNameOrByTheOldSwitch)
{
    struct Case {
        std::vector<std::string> words;
        RendererRequest renderer;
    };
    // The empty row pins the default, and the last row shows that the later of two conflicting
    // choices wins, so --software does not override a --renderer after it.
    const Case cases[] = {
        {{}, RendererRequest::Automatic},
        {{"--renderer", "software"}, RendererRequest::Software},
        {{"--renderer", "accelerated"}, RendererRequest::Accelerated},
        {{"--software"}, RendererRequest::Software},
        {{"--software", "--renderer", "accelerated"}, RendererRequest::Accelerated},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<AppOptions> options = parse(c.words, error);
        // ASSERT leaves the test here, because the next line would otherwise dereference an empty
        // optional.
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->renderer, c.renderer) << testing::PrintToString(c.words);
    }
}

TEST(CommandLine, AnUnknownRendererIsAClearError)
{
    // The vector type is spelled out since a range-for cannot deduce an element type from nested
    // braces. The two entries cover a wrong value and a missing one, which share the same message
    // start.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--renderer", "opengl"}, std::vector<std::string>{"--renderer"}}) {
        std::string error;
        EXPECT_FALSE(parse(words, error)) << testing::PrintToString(words);
        EXPECT_NE(error.find("--renderer needs software or accelerated"), std::string::npos) << error;
    }
}

// Every flag lands in its own field, and a flag given twice keeps its last word.
TEST(CommandLine, EachFlagSetsWhatItNames)
{
    // --seed appears twice, 7 then 8, and 8 must survive. The lone "-" after --script has to be
    // taken as its value, not as another flag.
    std::string error;
    std::optional<AppOptions> options =
        parse({"--window", "1024x768", "--fullscreen", "--screen", "Taxi", "--screenshot", "shot.png", "--after",
               "2.5", "--data", "data", "--settings", "settings.json", "--seed", "7", "--frames", "30",
               "--headless", "--script", "-", "--seed", "8", "--version", "-h"},
              error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->width, 1024);
    EXPECT_EQ(options->height, 768);
    EXPECT_TRUE(options->fullscreen);
    EXPECT_EQ(options->screen, "Taxi");
    EXPECT_EQ(options->screenshotPath, "shot.png");
    // Exact comparison works because 2.5 has an exact binary form.
    EXPECT_EQ(options->screenshotAfter, 2.5f);
    EXPECT_EQ(options->dataFolder, "data");
    EXPECT_EQ(options->settingsPath, "settings.json");
    EXPECT_EQ(options->seed, 8u);
    EXPECT_EQ(options->frames, 30);
    EXPECT_FALSE(options->firstFrameReport);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->scriptPath, "-");
    EXPECT_TRUE(options->version);
    EXPECT_TRUE(options->help);

    // --first-frame-report needs a run of its own because it is refused together with --frames.
    // This run also spells out --help, where the first used -h.
    options = parse({"--first-frame-report", "--help"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->firstFrameReport);
    EXPECT_TRUE(options->help);
    EXPECT_FALSE(options->headless);
}

// A mistake names the flag and what it wants, so that the caller can mend it.
TEST(CommandLine, AMistakeSaysWhatTheFlagNeeds)
{
    struct Case {
        std::vector<std::string> words;
        const char* error;
    };
    // A missing value gives the bare message, while a wrong one adds the offending word in quotes.
    // The frame counts 0 and 1000001 lie just outside the allowed 1 to 1000000, and the last two
    // rows are refused for how flags combine, not for a bad value.
    const Case cases[] = {
        {{"--window"}, "--window needs a size such as 1280x800"},
        {{"--window", "100x100"}, "--window needs a size such as 1280x800, not \"100x100\""},
        {{"--window", "1280x800x"}, "--window needs a size such as 1280x800, not \"1280x800x\""},
        {{"--frames", "0"}, "--frames needs a number of frames from 1 to 1000000, not \"0\""},
        {{"--frames", "1000001"}, "--frames needs a number of frames from 1 to 1000000, not \"1000001\""},
        {{"--after", "-1"}, "--after needs a number of seconds, not \"-1\""},
        {{"--after", "inf"}, "--after needs a number of seconds, not \"inf\""},
        {{"--after"}, "--after needs a number of seconds"},
        {{"--screen"}, "--screen needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--fullscreen", "--windowed"}, "unknown option \"--windowed\" (see --help)"},
        {{"--first-frame-report", "--frames", "5"},
         "--first-frame-report and --frames measure different runs: choose one"},
        {{"--headless"}, "--headless needs --script FILE (or - for standard input)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.words, error)) << testing::PrintToString(c.words);
        // The whole message is compared here, so any change of wording in the parser must be
        // repeated in the table.
        EXPECT_EQ(error, c.error) << testing::PrintToString(c.words);
    }
}

// --help lists every flag under its heading, its words starting in one column.
TEST(CommandLine, TheHelpListsEveryFlagWithItsWords)
{
    std::string help = helpText();
    // The leading newline ties a fragment to the start of a line. Descriptions begin after 22
    // characters: "  --window WxH" is 14 long and gets 8 spaces. "  --first-frame-report" already
    // fills 22, so its text follows two spaces later and only its continuation line returns to the
    // column.
    for (const char* line : {"\n  --window WxH        window size in pixels (default 1280x800)\n",
                             "\n  --after SECONDS     how long --screenshot renders first (default 0)\n",
                             "\n  --first-frame-report  \"first frame presented after N ms\", counted from the start\n"
                             "                      of main()\n",
                             "\n  -h                  the same as --help\n",
                             "\nScripted run (--headless):\n  --headless          no window and no sound",
                             "\n  --script FILE|-     the script to play; - reads it from standard input\n"
                             "The script plays the game in virtual time"})
        EXPECT_NE(help.find(line), std::string::npos) << line;
    EXPECT_NE(help.find("\nTargets:\n"), std::string::npos) << "the script's part follows the flags";
}

}  // namespace
}  // namespace chitayka
