#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"

namespace chitayka {
namespace {

std::optional<AppOptions> parse(std::vector<std::string> arguments, std::string& error)
{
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
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->renderer, c.renderer) << testing::PrintToString(c.words);
    }
}

TEST(CommandLine, AnUnknownRendererIsAClearError)
{
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--renderer", "opengl"}, std::vector<std::string>{"--renderer"}}) {
        std::string error;
        EXPECT_FALSE(parse(words, error)) << testing::PrintToString(words);
        EXPECT_NE(error.find("--renderer needs software or accelerated"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace chitayka
