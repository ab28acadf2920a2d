// The monkey over the whole game, under the sanitizers: a few seeds, each its own
// test so that they run side by side. A failure prints its seed and the last
// actions; CHITAYKA_MONKEY_SEED=N replays seed N in every test of the suite (run one
// with --gtest_filter), CHITAYKA_MONKEY_ACTIONS=N plays N actions instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "monkey.hpp"
#include "shell/game_catalogue.hpp"

namespace chitayka {
namespace {

using testing::Monkey;

constexpr int kActions = 1200;

uint64_t fromEnvironment(const char* name, uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Screens that open only from another screen, not from the menu: in a build without
// that screen there is no way in, for a child or a monkey.
bool hasNoWayIn(const std::string& screen)
{
    const char* opener = testing::openedFrom(screen);
    return opener && findInCatalogue(opener) == nullptr;
}

class MonkeySeeds : public ::testing::TestWithParam<uint64_t> {};

TEST_P(MonkeySeeds, PlayEveryScreenThereIsWithoutBreakingARule)
{
    uint64_t seed = fromEnvironment("CHITAYKA_MONKEY_SEED", GetParam());
    auto actions = static_cast<int>(fromEnvironment("CHITAYKA_MONKEY_ACTIONS", kActions));
    Monkey monkey(seed);
    monkey.play(actions);

    std::string visits;
    for (auto& [screen, count] : monkey.rules().visits()) visits += " " + screen + " " + std::to_string(count);
    std::string missing;
    for (const std::string& screen : monkey.rules().missingScreens()) missing += " " + screen;
    std::string replay = "replay: CHITAYKA_MONKEY_SEED=" + std::to_string(seed) +
                         " build/debug/tests/chitayka_tests --gtest_filter='Monkey/MonkeySeeds.*/0'";
    ASSERT_FALSE(monkey.rules().broken()) << "seed " << seed << ": " << monkey.rules().whatBroke()
                                          << "\nthe last actions:\n"
                                          << monkey.recentActions() << replay;
    std::printf("seed %llu: %ld events in %ld frames (%ld drawn from their changes only) and %d launches; "
                "screens loaded:%s; not built yet:%s\n",
                static_cast<unsigned long long>(seed), monkey.events(), monkey.frames(), monkey.framesOfChangesOnly(),
                monkey.launches(), visits.c_str(), missing.empty() ? " none" : missing.c_str());
    // Frames where only tweens moved are drawn from their changes, and checked.
    EXPECT_GT(monkey.framesOfChangesOnly(), 0) << "seed " << seed << "; " << replay;
    // The monkey finds its own way into every screen that is built.
    const std::vector<std::string>& notBuilt = monkey.rules().missingScreens();
    for (const CatalogueEntry& screen : gameCatalogue()) {
        if (std::find(notBuilt.begin(), notBuilt.end(), screen.screen) != notBuilt.end()) continue;
        if (hasNoWayIn(screen.screen)) continue;
        EXPECT_GT(monkey.rules().visits().count(screen.screen), 0u)
            << "seed " << seed << " never reached " << screen.screen << "; " << replay;
    }
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeySeeds, ::testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
}  // namespace chitayka
