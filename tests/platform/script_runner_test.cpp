/*
 * Feeds short scripts of taps, waits and queries to a ScriptRunner on a headless engine and checks
 * the lines it prints, each stamped with virtual time. The fixture builds a canvas with a labelled
 * button and a blank one whose listeners log through the engine, and run() plays a script and
 * returns its status, with stderr on request. Good scripts are judged by the output, bad ones by
 * the status and an error that names the script line. The last tests open script files and split a
 * line without any engine.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless/script_runner.hpp"
#include "support/engine_fixture.hpp"

namespace chitayka {
namespace {

// A canvas with one button labelled "Жми", which logs when pressed.
class Runner : public testing::EngineFixture {
protected:
    // Declared before the runner, which writes to it, and so destroyed after it. One stream serves
    // all runs of a test, so their output adds up.
    std::ostringstream out;
    ScriptRunner runner{*engine, backend, out};
    Node& canvas = addCanvas();
    // Offset from the canvas centre with y pointing up. On the 1280 by 800 canvas the centre is
    // 640, 400, so the button sits at 640 - 300 = 340 and 400 - 200 = 200 in script points, which
    // count y from the top.
    Node& button = addRectChild(canvas, "Button", {200, 100}, {-300, 200});

    void SetUp() override
    {
        button.add<Image>();
        button.add<Button>().addListener([this] { engine->log("pressed"); });
        addRectChild(button, "Label", {200, 100}).add<Text>().text = "Жми";
        // A button whose label shows nothing: no quoted text may name it.
        Node& blank = addRectChild(canvas, "Blank", {200, 100}, {300, 200});
        blank.add<Image>();
        blank.add<Button>().addListener([this] { engine->log("blank pressed"); });
        addRectChild(blank, "Label", {200, 100}).add<Text>();
    }

    // Plays a script under the name that its errors will carry. stderr is captured even when the
    // caller does not ask for it, and the capture is closed before returning because gtest allows
    // only one at a time.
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
    // A tap takes two frames, press and release, and a wait of 1 s takes 60: the taps fire after
    // frames 2 and 2 + 60 + 2 = 64, or 1.067 s. The separate press and release take a frame each,
    // giving frame 66. text takes none.
    EXPECT_EQ(out.str(),
              "0.033 log pressed\n"
              "1.067 log pressed\n"
              "1.100 log pressed\n"
              "1.100 text Жми\n");
}

TEST_F(Runner, WaitsPlainDecimalSeconds)
{
    EXPECT_EQ(run("wait 0.25\ntap Canvas/Button\nwait 2\ntap Canvas/Button\n"), 0);
    // 15 frames of waiting and 2 of tapping make 17, or 0.283 s; 120 + 2 more make 139, or 2.317
    // s.
    EXPECT_EQ(out.str(),
              "0.283 log pressed\n"
              "2.317 log pressed\n");
}

TEST_F(Runner, HoldKeepsTheFingerDownForThatLongBeforeItLetsGo)
{
    // A tap lets go a frame after the press; a hold of 2 s two seconds after it.
    EXPECT_EQ(run("hold Canvas/Button 2\nhold \"Жми\" 0.5\n"), 0);
    // The press takes one frame and the hold 120, so the release comes on frame 121, 2.017 s. The
    // second adds 1 + 30, which makes 152, or 2.533 s.
    EXPECT_EQ(out.str(),
              "2.017 log pressed\n"
              "2.533 log pressed\n");
}

// While hidden no frame runs: the game's time stands still, the wall clock of the
// records goes on.
TEST_F(Runner, AHiddenAppRunsNoFrameAndItsClockStandsStillWhileTheWallClockGoesOn)
{
    WallMillis wallBefore = engine->wallNow();
    EXPECT_EQ(run("wait 1\nhide\nwait 30\nshow\ntap Canvas/Button\n"), 0);
    EXPECT_EQ(out.str(), "1.033 log pressed\n");
    // 60 frames of waiting and 2 for the tap; the 30 s hidden add none. The wall clock gets them:
    // 1000 + 30000 + 33 ms, with 1 ms allowed for rounding.
    EXPECT_EQ(engine->frameIndex(), 62);
    EXPECT_NEAR(static_cast<double>(engine->wallNow() - wallBefore), 31033, 1);
}

TEST_F(Runner, ACoveredButtonDoesNotFire)
{
    Node& cover = addRectChild(canvas, "Cover", {1280, 800});
    // An Image alone stops the finger; the cover needs no Button of its own. It fills the whole
    // canvas and, added last, lies on top.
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

TEST_F(Runner, PictureNamesTheFirstPictureShownInTheTargetsSubtreeTheTargetFirst)
{
    Node& card = addRectChild(canvas, "Card", {300, 300});
    card.add<Image>();  // a plain panel: no picture
    Node& hidden = addRectChild(card, "Hidden", {100, 100});
    hidden.add<Image>().picture = Picture{"ImagesLetter/кит"};
    // Comes first in the tree and has a picture, but an inactive node is passed over.
    hidden.setActive(false);
    Node& shown = addRectChild(card, "Shown", {100, 100});
    // The walk goes down into Shown before it moves on to Later, so the deeper picture wins over
    // the nearer sibling.
    addRectChild(shown, "Deeper", {50, 50}).add<Image>().picture = Picture{"ImagesLetter/кот"};
    addRectChild(card, "Later", {100, 100}).add<Image>().picture = Picture{"ImagesLetter/дом"};

    EXPECT_EQ(run("picture Canvas/Card\npicture Canvas/Card/Later\npicture Canvas/Button\n"), 0);
    // Queries run no frame, so the time stays 0.000. A target without any picture prints an empty
    // name instead of failing.
    EXPECT_EQ(out.str(),
              "0.000 picture ImagesLetter/кот\n"
              "0.000 picture ImagesLetter/дом\n"
              "0.000 picture \n");
}

TEST_F(Runner, StateTellsWhatAFingerWouldFindThere)
{
    Node& label = *canvas.find("Button/Label");
    Node& panel = addRectChild(canvas, "Panel", {400, 400});
    auto& group = panel.add<PanelGroup>();
    Node& inside = addRectChild(panel, "Inside", {200, 200});
    inside.add<Image>().color.a = 0.5f;
    inside.add<Button>();
    inside.setLocalScale({2, 0.5f, 1});

    group.alpha = 0.5f;
    EXPECT_EQ(run("state Canvas/Button\nstate Canvas/Button/Label\nstate Canvas/Panel/Inside\nstate Canvas/Panel\n"), 0);
    group.interactable = false;
    label.setActive(false);
    EXPECT_EQ(run("state Canvas/Panel/Inside\nstate Canvas/Button/Label\n"), 0);
    group.interactable = true;
    group.ignoreParentGroups = true;
    inside.get<Button>()->interactable = false;
    // Applies to Button, giving 0.2, but not to Inside: the panel's group ignores its parents, so
    // 0.25 does not fall to 0.05.
    canvas.add<PanelGroup>().alpha = 0.2f;
    EXPECT_EQ(run("state Canvas/Panel/Inside\nstate Canvas/Button\n"), 0);
    EXPECT_EQ(out.str(),
              "0.000 state active=1 interactable=1 alpha=1 scale=1,1\n"
              "0.000 state active=1 interactable=1 alpha=1 scale=1,1\n"        // a tap on the label presses its button
              "0.000 state active=1 interactable=1 alpha=0.25 scale=2,0.5\n"   // its colour's half of its group's half
              "0.000 state active=1 interactable=0 alpha=0.5 scale=1,1\n"      // no button there
              "0.000 state active=1 interactable=0 alpha=0.25 scale=2,0.5\n"   // its group is inert
              "0.000 state active=0 interactable=0 alpha=1 scale=1,1\n"
              "0.000 state active=1 interactable=0 alpha=0.25 scale=2,0.5\n"   // its own flag; its group ignores the canvas's
              "0.000 state active=1 interactable=1 alpha=0.2 scale=1,1\n");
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
                      // Plain seconds only, at most a day: 2e17 waited nothing, 1e5 hours.
                      BadScript{"wait 2e17\n", "test.script:1: wait needs a number of seconds from 0 to 86400"},
                      BadScript{"wait 1e5\n", "test.script:1: wait needs a number"},
                      BadScript{"wait 86401\n", "test.script:1: wait needs a number"},
                      BadScript{"wait -1\n", "test.script:1: wait needs a number"},
                      BadScript{"wait 0x10\n", "test.script:1: wait needs a number"},
                      BadScript{"wait inf\n", "test.script:1: wait needs a number"},
                      BadScript{"wait 1.5.5\n", "test.script:1: wait needs a number"},
                      BadScript{"tap \"\"\n", "test.script:1: an empty label text \"\" names no node"},
                      BadScript{"text \"\"\n", "test.script:1: an empty label text \"\" names no node"},
                      BadScript{"press 10\n", "test.script:1: \"press\" takes 2 arguments"},
                      BadScript{"hold Canvas/Button\n", "test.script:1: \"hold\" takes 2 arguments"},
                      BadScript{"hold Canvas/Button long\n", "test.script:1: hold needs a number of seconds"},
                      // Past a float's range the point's conversion was undefined.
                      BadScript{"press 1e300 10\n", "test.script:1: expected two numbers of pixels"},
                      BadScript{"move 10 -2e6\n", "test.script:1: expected two numbers of pixels"},
                      BadScript{"back twice\n", "test.script:1: \"back\" takes 0 arguments"},
                      BadScript{"state\n", "test.script:1: \"state\" takes 1 argument"},
                      BadScript{"picture Canvas/None\n", "test.script:1: no node matches Canvas/None"},
                      // No finger or key reaches a hidden app.
                      BadScript{"hide\ntap Canvas/Button\n", "test.script:2: the app is hidden"},
                      BadScript{"hide\nwait 1\npress 10 10\n", "test.script:3: the app is hidden"},
                      BadScript{"hide\nback\n", "test.script:2: the app is hidden"},
                      BadScript{"hide\nhide\n", "test.script:2: the app is already hidden"},
                      BadScript{"show\n", "test.script:1: the app is already shown"},
                      BadScript{"hide now\n", "test.script:1: \"hide\" takes 0 arguments"}));

TEST_F(Runner, AnotherRunnerGoneBeforeTheEngineLeavesNothingBehind)
{
    {
        // Declared ahead of its runner so that it outlives it; both end with the block while the
        // engine lives on.
        std::ostringstream elsewhere;
        ScriptRunner shortLived(*engine, backend, elsewhere);
    }
    engine->log("after");  // would reach the gone runner's sink
    engine->screens().load("NoSuchScreen");
    frame();
    EXPECT_EQ(backend.logs().back(), "no layout for screen \"NoSuchScreen\"");
}

struct ScriptFileCase {
    const char* name;
    bool (*make)(const std::filesystem::path& path);
    const char* error;  // empty: it opens
};

// Only a regular file that can be read is a script; a folder ran as an empty one.
TEST(ScriptFiles, AreRegularFilesThatCanBeRead)
{
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("chitayka-scripts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const ScriptFileCase cases[] = {
        {"file", [](const fs::path& p) { return static_cast<bool>(std::ofstream(p) << "wait 1\n"); }, ""},
        {"folder", [](const fs::path& p) { return fs::create_directory(p); }, " is a folder"},
        {"pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, " is not a file"},
        {"missing", [](const fs::path&) { return true; }, "cannot read the script"},
    };
    for (const ScriptFileCase& c : cases) {
        fs::path path = folder / c.name;
        ASSERT_TRUE(c.make(path)) << c.name;
        std::ifstream file;
        std::string error;
        // A plain open of a pipe for reading blocks until a writer comes, so the kind of file has
        // to be known before such an open, or this call would hang.
        bool opened = openScriptFile(path.string(), file, error);
        EXPECT_EQ(opened, std::string(c.error).empty()) << c.name << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    fs::remove_all(folder);
}

TEST(ScriptLines, KeepQuotedTextAsOneWord)
{
    // Double spaces make no empty word and the trailing carriage return is dropped, so scripts
    // with Windows line ends work. The quotes stay on the word: they mark it as label text and not
    // a path.
    EXPECT_EQ(splitScriptLine("drag  \"Тяни меня\" Canvas/Slot\r"),
              (std::vector<std::string>{"drag", "\"Тяни меня\"", "Canvas/Slot"}));
}

}  // namespace
}  // namespace chitayka
