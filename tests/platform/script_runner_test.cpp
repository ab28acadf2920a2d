#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/script_runner.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

// A canvas with one button labelled "Жми", which logs when pressed.
class Runner : public testing::EngineFixture {
protected:
    std::ostringstream out;
    ScriptRunner runner{*engine, backend, out};
    Node& canvas = addCanvas();
    Node& button = addRectChild(canvas, "Button", {200, 100}, {-300, 200});

    void SetUp() override
    {
        button.add<Image>();
        button.add<Button>().addListener([this] { engine->log("pressed"); });
        addRectChild(button, "Label", {200, 100}).add<Text>().text = "Жми";
    }

    int run(const std::string& script, std::string* errors = nullptr)
    {
        std::istringstream in(script);
        ::testing::internal::CaptureStderr();
        int status = runner.run(in, "test.script");
        std::string err = ::testing::internal::GetCapturedStderr();
        if (errors) *errors = err;
        return status;
    }
};

TEST_F(Runner, TapsByPathByLabelAndByPointAndStampsEachEventWithItsVirtualTime)
{
    EXPECT_EQ(run("tap Canvas/Button\n"
                  "wait 1\n"
                  "tap \"Жми\"\n"
                  "# a comment, then a press and release at the button's centre in reference pixels\n"
                  "press 340 200\n"
                  "release 340 200\n"
                  "text Canvas/Button\n"),
              0);
    EXPECT_EQ(out.str(),
              "0.033 log pressed\n"
              "1.067 log pressed\n"
              "1.100 log pressed\n"
              "1.100 text Жми\n");
}

TEST_F(Runner, ACoveredButtonDoesNotFire)
{
    Node& cover = addRectChild(canvas, "Cover", {1280, 800});
    cover.add<Image>();
    EXPECT_EQ(run("tap Canvas/Button\n"), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(Runner, TheBackKeyWithoutAScreenGoesNowhere)
{
    EXPECT_EQ(run("back\n"), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(engine->frameIndex(), 1) << "it takes one frame";
}

struct BadScript {
    const char* script;
    const char* error;
};

class BadScripts : public Runner, public ::testing::WithParamInterface<BadScript> {};

TEST_P(BadScripts, StopWithTheLineNumberAndANonZeroStatus)
{
    std::string errors;
    EXPECT_NE(run(GetParam().script, &errors), 0);
    EXPECT_NE(errors.find(GetParam().error), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadScripts,
    ::testing::Values(BadScript{"wait 1\njump Canvas\n", "test.script:2: unknown command \"jump\""},
                      BadScript{"tap Canvas/Nothing\n", "test.script:1: no node matches Canvas/Nothing"},
                      BadScript{"\n\ntap \"Нет такой\"\n", "test.script:3: no node matches \"Нет такой\""},
                      BadScript{"tap @field\n", "test.script:1: no node matches @field"},
                      BadScript{"wait soon\n", "test.script:1: wait needs a number"},
                      BadScript{"press 10\n", "test.script:1: \"press\" takes 2 arguments"},
                      BadScript{"back twice\n", "test.script:1: \"back\" takes 0 arguments"}));

TEST_F(Runner, AnotherRunnerGoneBeforeTheEngineLeavesNothingBehind)
{
    {
        std::ostringstream elsewhere;
        ScriptRunner shortLived(*engine, backend, elsewhere);
    }
    engine->log("after");  // would reach the gone runner's sink
    engine->screens().load("NoSuchScreen");
    frame();
    EXPECT_EQ(backend.logs().back(), "no layout for screen \"NoSuchScreen\"");
}

TEST(ScriptLines, KeepQuotedTextAsOneWord)
{
    EXPECT_EQ(splitScriptLine("drag  \"Тяни меня\" Canvas/Slot\r"),
              (std::vector<std::string>{"drag", "\"Тяни меня\"", "Canvas/Slot"}));
}

}  // namespace
}  // namespace chitayka
