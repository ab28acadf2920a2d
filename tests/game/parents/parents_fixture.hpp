#pragma once

#include <string>

#include "parents/parents_script.hpp"
#include "platform/services/play_record.hpp"
#include "platform/ui/widgets.hpp"
#include "support/screen_fixture.hpp"

namespace chitayka::testing {

// The real parents' screen from its packaged layout, on a record of play the test
// fills, with the wall clock standing at a known noon: what a parent sees and taps.
class ParentsFixture : public ScreenFixture {
protected:
    static constexpr WallMillis kMinute = 60 * 1000;
    static constexpr WallMillis kDay = 24 * 60 * kMinute;
    // 2026-03-15, 12:00 UTC: the same day wherever the test runs, within eleven hours of Greenwich.
    static constexpr WallMillis kNoon = 20527 * kDay + 12 * 60 * kMinute;

    MemoryPlayRecordStore records;

    ParentsFixture() : ScreenFixture({.screen = "Parents", .seed = 1234, .firstFrame = true}) { launch(); }
    ~ParentsFixture() override { closeApp(); }  // the engine goes before the records it uses

    bool openFirstScreen(const std::string& screen) override
    {
        engine->usePlayRecords(records);
        engine->setWallStart(kNoon);
        return ScreenFixture::openFirstScreen(screen);
    }

    ParentsScript& parents() const { return controllerAs<ParentsScript>(); }
    bool gateShown() const { return parents().gatePanel->activeInHierarchy(); }
    bool figuresShown() const { return parents().figuresPanel->activeInHierarchy(); }
    bool confirmationShown() const { return parents().confirmPanel->activeInHierarchy(); }

    // As a reading adult does: the circle held for the three seconds the instruction asks.
    void passTheGate()
    {
        play("hold @circleShape 3\n");
        ASSERT_TRUE(figuresShown()) << "the gate stayed shut for a hold of 3 s";
    }

    // The text a parent reads at a target, as the scripted runner prints it.
    std::string textAt(const std::string& target) const
    {
        Text* label = at(target).findInSubtree<Text>(true);
        return label ? label->text : std::string();
    }
    bool shown(const std::string& target) const { return at(target).activeInHierarchy(); }
};

}  // namespace chitayka::testing
