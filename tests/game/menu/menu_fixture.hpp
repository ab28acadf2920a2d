#pragma once

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "menu/menu_script.hpp"
#include "platform/ui/widgets.hpp"
#include "support/screen_fixture.hpp"

namespace chitayka::testing {

// The real menu, from its packaged layout with the game's classes, played as a
// child plays it: scripted taps through the real hit testing in virtual time.
class MenuFixture : public ScreenFixture {
protected:
    MenuFixture() : ScreenFixture({.screen = "Menu", .seed = 1234, .firstFrame = false}) { launch(); }

    // The time of the last frame run, as the runner prints it.
    std::string nowAsPrinted() const { return stamp(engine->time()); }
    static std::string stamp(double time)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", time);
        return text;
    }

    MenuScript& menu() const { return controllerAs<MenuScript>(); }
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
