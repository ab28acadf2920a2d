#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "menu/menu_script.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/script_runner.hpp"
#include "platform/services/settings.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka::testing {

constexpr const char* kClick = "Sounds/Effects/click";
constexpr const char* kTrain = "Sounds/Effects/train";

// The packaged data, less the files a test takes away: a fault in the data on a child's tablet.
class BackendMissingFiles : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void takeAway(std::string path) { missing_.insert(std::move(path)); }
    std::optional<std::string> readPackagedFile(const std::string& path) const override
    {
        if (missing_.count(path)) return std::nullopt;
        return HeadlessBackend::readPackagedFile(path);
    }
    bool hasPackagedFile(const std::string& path) const override
    {
        return !missing_.count(path) && HeadlessBackend::hasPackagedFile(path);
    }

private:
    std::set<std::string> missing_;
};

// The real menu, from its packaged layout with the game's classes, played as a
// child plays it: scripted taps through the real hit testing in virtual time.
class MenuFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = ScriptRunner::kFrameSeconds;

    BackendMissingFiles backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine;
    std::ostringstream events;
    std::unique_ptr<ScriptRunner> runner;

    MenuFixture() { launch(); }
    ~MenuFixture() override
    {
        // The runner goes before the engine; nothing may print to it after that.
        backend.setEventSink({});
    }

    // Starts the app afresh, as a child opens it again; the stored settings stay.
    void launch()
    {
        runner.reset();
        backend.setEventSink({});
        engine.reset();
        backend.clearRecords();
        engine = std::make_unique<Engine>(backend, store, 1234);
        runner = std::make_unique<ScriptRunner>(*engine, backend, events);
        ASSERT_TRUE(setUpGame(*engine, "Menu"));
        events.str("");
    }

    // Runs a script and gives back what it printed, one event a line.
    std::string play(const std::string& script)
    {
        events.str("");
        std::istringstream in(script);
        EXPECT_EQ(runner->run(in, "test"), 0) << script;
        return events.str();
    }
    void frame() { runner->stepFrame(); }
    void advance(double seconds)
    {
        for (long i = std::lround(seconds / kFrame); i > 0; --i) frame();
    }
    // The time of the last frame run, as the runner prints it.
    std::string now() const { return stamp(engine->time()); }
    static std::string stamp(double time)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", time);
        return text;
    }

    MenuScript& menu() const
    {
        auto* script = dynamic_cast<MenuScript*>(engine->screens().controller());
        EXPECT_NE(script, nullptr);
        return *script;
    }
    Node& at(const std::string& target) const
    {
        Node* node = runner->resolve(target);
        EXPECT_NE(node, nullptr) << target;
        return *node;
    }
    float alphaOf(const std::string& target) const { return at(target).get<PanelGroup>()->alpha; }
    float trainX() const { return menu().train->node().localPosition().x; }

    // Each screen asked for, with the time it was asked for: "1.533 FindWord". A game
    // that is built loads ("screen FindWord"); one that is not yet logs that it has no layout.
    static std::vector<std::string> screenRequests(const std::string& printed)
    {
        static const std::regex request(R"re(^(\S+) (?:screen (\S+)|log no layout for screen "([^"]+)")$)re");
        std::vector<std::string> out;
        std::istringstream lines(printed);
        for (std::string line; std::getline(lines, line);)
            if (std::smatch m; std::regex_match(line, m, request))
                out.push_back(m[1].str() + " " + (m[2].matched ? m[2].str() : m[3].str()));
        return out;
    }
    // How many clips of `clip` started at each moment a sound started.
    std::vector<std::pair<double, int>> playsOf(const std::string& clip) const
    {
        std::vector<std::pair<double, int>> out;
        for (const auto& p : backend.plays()) {
            if (p.clip != clip) continue;
            if (!out.empty() && out.back().first == p.time)
                ++out.back().second;
            else
                out.emplace_back(p.time, 1);
        }
        return out;
    }
};

}  // namespace chitayka::testing
