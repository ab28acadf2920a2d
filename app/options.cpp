#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace chitayka {

const char* const kHelpText =
    R"(Читайка: a reading game for young children.

Usage:
  chitayka [--window WxH] [--fullscreen] [--renderer KIND] [--screen NAME]
           [--screenshot FILE [--after SECONDS]] [--first-frame-report | --frames N]
  chitayka --headless [--seed N] [--settings FILE] [--screen NAME] [--window WxH]
           --script FILE|-
  chitayka --help | --version

Window:
  --window WxH        window size in pixels (default 1280x800)
  --fullscreen        fill the screen
  --renderer KIND     software or accelerated; by default the accelerated renderer,
                      unless it would draw on the CPU anyway (as on a virtual
                      display), where SDL's software renderer is much faster
  --software          the same as --renderer software
  --screen NAME       start on this screen instead of the menu: Letters, FindWord,
                      ExcessWord, MakeWord, FindImage or Taxi (or Menu)
  --screenshot FILE   render for --after SECONDS (default 0) of real frames, write a PNG, exit
  --data DIR          packaged data folder (default: found beside the program)
  --settings FILE     settings file (default: $XDG_DATA_HOME/chitayka/settings.json)
  --seed N            fix the random generator (default: seeded from the clock)

Measurements (one line on standard error, then exit):
  --first-frame-report  "first frame presented after N ms", counted from the start
                      of main()
  --frames N          run N frames after the first one, moving or not:
                      "frames N: median X ms, p99 Y ms" (the work of a frame:
                      its update, drawing what changed and presenting it,
                      without the wait for the display or the next frame)

Scripted run (--headless): no window and no sound; the script plays the game in
virtual time at 60 frames a second, on a screen of the --window size, and one
line is printed per event, starting with the virtual time in seconds:
  T screen NAME         a screen has been loaded
  T sound CLIP VOLUME   a one-shot sound was heard (CLIP is its resource path,
                        or the name of a clip made at run time, such as Combine)
  T log LINE            a developer log line
  T url LINK            a store link was opened
  T quit                the app asked to close (the script ends there)
  T text TEXT           asked for by the text command (line breaks as \n)
  T picture NAME        asked for by the picture command
  T state active=0|1 interactable=0|1 alpha=A scale=X,Y
                        asked for by the state command
  T tree LINE           asked for by the tree command, one line per node
Without --settings, settings live in memory only.

Script commands, one per line (# starts a comment):
  wait SECONDS            let virtual time pass (plain seconds such as 1.5, at most 86400)
  tap TARGET              press and release at the target's centre, one frame apart
  drag TARGET TARGET      press on the first, move in a few steps, release on the second
  press X Y | move X Y | release X Y
                          the pointer at pixels of the 1280x800 reference frame,
                          which stands in the middle of a screen of any shape
                          (x from the left, y from the top); each takes one frame
  back                    the back key (Escape, a phone's back button): presses
                          the screen's back button, on the menu the exit button;
                          one frame
  text TARGET             print the text of the first label in the target's subtree
  picture TARGET          print the resource path (ImagesLetter/кот) of the picture
                          shown by the first image with a picture in the target's
                          subtree, the target itself first; empty when there is none
  state TARGET            print active=1 when the target is active in the tree;
                          interactable=1 when a tap on it would now press a live
                          button (the button's own flag, its panel groups and its
                          active state); alpha, its drawn alpha through every panel
                          group (times its own colour's); scale=X,Y, its local scale
  tree                    print the loaded node trees
Taps and drags go through the real hit testing, so a covered or inert button
does not fire; the back key presses its button only when a tap could.

Targets:
  Canvas/LevelChoose/Level1   a node path from a screen root
  @field                      the node bound to that field of the screen's controller
  @field/#3/#0                ... and below it, where #i is the i-th child
  "some text"                 the first live node whose label shows that text
An unknown command or a target that matches nothing stops the script with its
line number, and the exit status is non-zero.
)";

namespace {

bool parseSize(const char* text, int& width, int& height)
{
    char* end = nullptr;
    long w = std::strtol(text, &end, 10);
    if (!end || (*end != 'x' && *end != 'X')) return false;
    long h = std::strtol(end + 1, &end, 10);
    if (!end || *end != '\0' || w < 200 || h < 150 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Decimal digits only, and a number that fits: never a wrapped or clamped seed.
std::optional<uint64_t> parseSeed(std::string_view text)
{
    uint64_t seed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seed;
}

}  // namespace

std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error)
{
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--software") o.renderer = RendererRequest::Software;
        else if (arg == "--renderer") {
            const char* v = value("software or accelerated");
            if (!v) return std::nullopt;
            std::string kind = v;
            if (kind == "software") o.renderer = RendererRequest::Software;
            else if (kind == "accelerated") o.renderer = RendererRequest::Accelerated;
            else {
                error = "--renderer needs software or accelerated, not \"" + kind + "\"";
                return std::nullopt;
            }
        }
        else if (arg == "--first-frame-report") o.firstFrameReport = true;
        else if (arg == "--frames") {
            const char* v = value("a number of frames");
            if (!v) return std::nullopt;
            char* end = nullptr;
            long frames = std::strtol(v, &end, 10);
            if (!end || *end != '\0' || frames < 1 || frames > 1000000) {
                error = "--frames needs a number of frames from 1 to 1000000, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.frames = static_cast<int>(frames);
        } else if (arg == "--seed") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            if (!(o.seed = parseSeed(v))) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--settings" || arg == "--script" || arg == "--screen" || arg == "--data" ||
                   arg == "--screenshot") {
            const char* v = value("a value");
            if (!v) return std::nullopt;
            std::string& target = arg == "--settings" ? o.settingsPath
                                  : arg == "--script" ? o.scriptPath
                                  : arg == "--screen" ? o.screen
                                  : arg == "--data"   ? o.dataFolder
                                                      : o.screenshotPath;
            target = v;
        } else if (arg == "--after") {
            const char* v = value("a number of seconds");
            if (!v) return std::nullopt;
            char* end = nullptr;
            o.screenshotAfter = std::strtof(v, &end);
            if (!end || *end != '\0' || !std::isfinite(o.screenshotAfter) || o.screenshotAfter < 0) {
                error = "--after needs a number of seconds, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--window") {
            const char* v = value("a size such as 1280x800");
            if (!v) return std::nullopt;
            if (!parseSize(v, o.width, o.height)) {
                error = "--window needs a size such as 1280x800, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + arg + "\" (see --help)";
            return std::nullopt;
        }
    }
    if (o.firstFrameReport && o.frames > 0) {
        error = "--first-frame-report and --frames measure different runs: choose one";
        return std::nullopt;
    }
    if (o.headless && o.scriptPath.empty() && !o.help && !o.version) {
        error = "--headless needs --script FILE (or - for standard input)";
        return std::nullopt;
    }
    return o;
}

}  // namespace chitayka
