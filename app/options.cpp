/*
 * Turns the command line into AppOptions and writes the help text, both from one table of flags.
 * parseOptions finds each word in the table, takes the following word if the row wants an
 * argument, and calls the row's setter, which only answers yes or no; the loop words the error
 * from the row. Once all words are read, the flags are checked against each other. helpText walks
 * the same table, so a new row is parsed and listed at once, while the usage lines and the script
 * reference are typed by hand and need their own edit.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace chitayka {

namespace {

bool parseSize(const char* text, int& width, int& height)
{
    char* end = nullptr;
    // strtol leaves end at the first character it didn't use: for "1280x800" w is 1280 and end
    // stands on the x, so the height is read from end + 1. A missing width, as in "x800", gives 0
    // and is refused by the range check below.
    long w = std::strtol(text, &end, 10);
    if (!end || (*end != 'x' && *end != 'X')) return false;
    long h = std::strtol(end + 1, &end, 10);
    // The limits are tested while the values are still long, so the casts to int can't lose
    // anything; a number too big for long comes back clamped and is refused here as well. "1280x"
    // gives a height of 0 and fails too. The outputs are written only after all checks, so a
    // refused size leaves the defaults alone.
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
    // from_chars takes no leading blank or sign for an unsigned number. It stops quietly at the
    // first other character, so the end must be compared: "12a" reads 12 but stops before the a
    // and is refused. 18446744073709551616, one above the largest seed, sets error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seed;
}

bool parseFrames(const char* text, int& frames)
{
    char* end = nullptr;
    long count = std::strtol(text, &end, 10);
    // Text without digits reads as 0, so the lower limit also refuses an empty argument. The upper
    // limit keeps the cast to int from overflowing.
    if (!end || *end != '\0' || count < 1 || count > 1000000) return false;
    frames = static_cast<int>(count);
    return true;
}

bool parseSeconds(const char* text, float& seconds)
{
    char* end = nullptr;
    float value = std::strtof(text, &end);
    // strtof accepts the words "inf" and "nan" and turns a number too big for a float into
    // infinity, so isfinite is needed. The sign test alone would let NaN through, since it
    // compares false with everything.
    if (!end || *end != '\0' || !std::isfinite(value) || value < 0) return false;
    seconds = value;
    return true;
}

// A flag without an argument that turns one switch on.
template <bool AppOptions::*kSwitch>
bool turnOn(AppOptions& options, const char* /*argument*/)
{
    options.*kSwitch = true;
    // A flag without an argument must report success: on false, parseOptions builds its message
    // from needs and the argument, which are both null for such a flag.
    return true;
}

// A flag whose argument is kept as it is: a file, a folder, a screen's name.
template <std::string AppOptions::*kText>
bool keep(AppOptions& options, const char* argument)
{
    // The characters are copied into the options' own string. An empty argument is accepted and
    // reads the same as leaving the flag out.
    options.*kText = argument;
    return true;
}

// One flag of the command line.
struct Flag {
    // The heading that --help lists the flag under.
    const char* section;
    const char* name;
    // What --help shows after the name; null for a flag that takes no argument.
    const char* argument;
    // What the argument must be, for the message when it is missing or not one of those:
    // "--frames needs a number of frames from 1 to 1000000".
    const char* needs;
    // --help's words for it; each line after the first stands under the first.
    const char* help;
    // Sets what the flag asks for; false when `argument` is not one that it takes.
    bool (*set)(AppOptions& options, const char* argument);
};

// helpText tells sections apart by comparing these pointers, not their text, so rows must use the
// constants and not repeat the words.
constexpr const char* kWindow = "Window";
constexpr const char* kMeasurements = "Measurements (one line on standard error, then exit)";
constexpr const char* kScripted = "Scripted run (--headless)";
constexpr const char* kAbout = "About";

// In the order --help lists them.
constexpr Flag kFlags[] = {
    {kWindow, "--window", "WxH", "a size such as 1280x800", "window size in pixels (default 1280x800)",
     [](AppOptions& o, const char* v) { return parseSize(v, o.width, o.height); }},
    {kWindow, "--fullscreen", nullptr, nullptr, "fill the screen",
     turnOn<&AppOptions::fullscreen>},
    {kWindow, "--renderer", "KIND", "software or accelerated",
     "software or accelerated; by default the accelerated renderer,\n"
     "unless it would draw on the CPU anyway (as on a virtual\n"
     "display), where SDL's software renderer is much faster",
     [](AppOptions& o, const char* v) {
         std::string_view kind = v;
         if (kind == "software") o.renderer = RendererRequest::Software;
         else if (kind == "accelerated") o.renderer = RendererRequest::Accelerated;
         else return false;
         return true;
     }},
    {kWindow, "--software", nullptr, nullptr, "the same as --renderer software",
     [](AppOptions& o, const char*) {
         // Setters run in the order of the command line and write the same field, so the last one
         // wins: --software --renderer accelerated ends as accelerated.
         o.renderer = RendererRequest::Software;
         return true;
     }},
    {kWindow, "--screen", "NAME", "a value", "start on this screen instead of the menu: Letters, FindWord,\n"
     "ExcessWord, MakeWord, FindImage or Taxi (or Menu)",
     keep<&AppOptions::screen>},
    {kWindow, "--screenshot", "FILE", "a value", "render for --after SECONDS of real frames, write a PNG, exit",
     keep<&AppOptions::screenshotPath>},
    {kWindow, "--after", "SECONDS", "a number of seconds", "how long --screenshot renders first (default 0)",
     [](AppOptions& o, const char* v) { return parseSeconds(v, o.screenshotAfter); }},
    {kWindow, "--data", "DIR", "a value", "packaged data folder (default: found beside the program)",
     keep<&AppOptions::dataFolder>},
    {kWindow, "--settings", "FILE", "a value", "settings file (default: $XDG_DATA_HOME/chitayka/settings.json)",
     keep<&AppOptions::settingsPath>},
    {kWindow, "--microphone", "FILE.wav", "a value",
     "record a parent's voice from this WAV file instead of the\n"
     "microphone (the headless runner too)",
     keep<&AppOptions::microphonePath>},
    {kWindow, "--seed", "N", "a whole number from 0 to 18446744073709551615",
     "fix the random generator (default: seeded from the clock)",
     [](AppOptions& o, const char* v) { return (o.seed = parseSeed(v)).has_value(); }},

    {kMeasurements, "--first-frame-report", nullptr, nullptr,
     "\"first frame presented after N ms\", counted from the start\n"
     "of main()",
     turnOn<&AppOptions::firstFrameReport>},
    {kMeasurements, "--frames", "N", "a number of frames from 1 to 1000000",
     "run N frames after the first one, moving or not:\n"
     "\"frames N: median X ms, p99 Y ms\" (the work of a frame:\n"
     "its update, drawing what changed and presenting it,\n"
     "without the wait for the display or the next frame)",
     [](AppOptions& o, const char* v) { return parseFrames(v, o.frames); }},

    {kAbout, "--help", nullptr, nullptr, "print this text and exit",
     turnOn<&AppOptions::help>},
    {kAbout, "-h", nullptr, nullptr, "the same as --help", turnOn<&AppOptions::help>},
    {kAbout, "--version", nullptr, nullptr, "print the version and exit",
     turnOn<&AppOptions::version>},

    {kScripted, "--headless", nullptr, nullptr, "no window and no sound: play the --script",
     turnOn<&AppOptions::headless>},
    {kScripted, "--script", "FILE|-", "a value", "the script to play; - reads it from standard input",
     keep<&AppOptions::scriptPath>},
};

const Flag* findFlag(std::string_view name)
{
    // The whole word must match, dashes included, so "--window=1280x800" is not found. The pointer
    // returned is into the static table and stays valid.
    for (const Flag& flag : kFlags)
        if (name == flag.name) return &flag;
    return nullptr;
}

// What no single flag can judge: the flags together.
bool flagsFitTogether(const AppOptions& o, std::string& error)
{
    if (o.firstFrameReport && o.frames > 0) {
        error = "--first-frame-report and --frames measure different runs: choose one";
        return false;
    }
    // Help and version are exempt because main answers them before it would start a scripted run,
    // so --headless --help still prints the help.
    if (o.headless && o.scriptPath.empty() && !o.help && !o.version) {
        error = "--headless needs --script FILE (or - for standard input)";
        return false;
    }
    return true;
}

constexpr const char* kUsage = R"(Читайка: a reading game for young children.

Usage:
  chitayka [--window WxH] [--fullscreen] [--renderer KIND] [--screen NAME]
           [--screenshot FILE [--after SECONDS]] [--first-frame-report | --frames N]
  chitayka --headless [--seed N] [--settings FILE] [--screen NAME] [--window WxH]
           [--microphone FILE.wav] --script FILE|-
  chitayka --help | --version
)";

// In a raw string the \n in the text event's line stays a backslash and an n, which is what the
// reader is meant to see. Real line breaks are those typed here.
constexpr const char* kScriptedRun = R"(The script plays the game in virtual time at 60 frames a second, on a screen of
the --window size, and one line is printed per event, starting with the virtual
time in seconds:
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
Without --settings, settings live in memory only; a parent's recordings always do.

Script commands, one per line (# starts a comment):
  wait SECONDS            let virtual time pass (plain seconds such as 1.5, at most 86400)
  tap TARGET              press and release at the target's centre, one frame apart
  hold TARGET SECONDS     press at the target's centre and release after that long
  drag TARGET TARGET      press on the first, move in a few steps, release on the second
  press X Y | move X Y | release X Y
                          the pointer at pixels of the 1280x800 reference frame,
                          which stands in the middle of a screen of any shape
                          (x from the left, y from the top); each takes one frame
  back                    the back key (Escape, a phone's back button): presses
                          the screen's back button, on the menu the exit button;
                          one frame
  hide | show             the app goes to the background (a hidden tab, a minimised
                          window) and comes back: while hidden no frame runs, so a
                          wait passes real time without the game's clock moving,
                          and nothing can be tapped, pressed or dragged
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

// "  --window WxH        window size ...": the words start in one column, or two
// blanks after a flag too long for it; their further lines start in that column.
std::string helpLinesOf(const Flag& flag)
{
    constexpr size_t kWordsColumn = 22;
    std::string lines = std::string("  ") + flag.name;
    if (flag.argument) lines += std::string(" ") + flag.argument;
    // The + 2 keeps at least two blanks before the words and keeps the unsigned subtraction from
    // going below zero. "  --window WxH" is 14 long and gets 8 blanks, reaching column 22. "
    // --microphone FILE.wav" is 23 long, so it gets just 2 and its first line of words starts at
    // column 25.
    lines += std::string(lines.size() + 2 <= kWordsColumn ? kWordsColumn - lines.size() : 2, ' ');
    std::string_view words = flag.help;
    // Each pass copies the words up to a line break, indents the next line by 22 blanks and drops
    // the copied part together with its break. What follows the last break, or the whole text when
    // there is none, is added after the loop.
    for (size_t end; (end = words.find('\n')) != std::string_view::npos; words.remove_prefix(end + 1))
        lines.append(words.substr(0, end)).append("\n").append(kWordsColumn, ' ');
    return lines.append(words).append("\n");
}

}  // namespace

std::string helpText()
{
    std::string text = kUsage;
    const char* section = nullptr;
    for (const Flag& flag : kFlags) {
        // Starting from null makes the first row print its heading. A heading is printed at each
        // change, so the rows of one section must stand together or it would appear twice.
        if (flag.section != section) {
            section = flag.section;
            text += std::string("\n") + section + ":\n";
        }
        text += helpLinesOf(flag);
    }
    // The script reference follows the last section directly, so the rows of the scripted run
    // should stay at the end of the table.
    return text + kScriptedRun;
}

std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error)
{
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const Flag* flag = findFlag(arg);
        if (!flag) {
            error = "unknown option \"" + arg + "\" (see --help)";
            return std::nullopt;
        }
        const char* argument = nullptr;
        if (flag->argument) {
            if (i + 1 >= argc) {
                error = arg + " needs " + flag->needs;
                return std::nullopt;
            }
            // Moving i on keeps the argument from being read as a flag in the next pass. It is
            // taken whatever it looks like, which is how the lone dash of "--script -" gets
            // through.
            argument = argv[++i];
        }
        if (!flag->set(o, argument)) {
            error = arg + " needs " + flag->needs + ", not \"" + argument + "\"";
            return std::nullopt;
        }
    }
    // This waits until every word is read, so the order of the flags doesn't matter: --script may
    // come before or after --headless.
    if (!flagsFitTogether(o, error)) return std::nullopt;
    return o;
}

}  // namespace chitayka
