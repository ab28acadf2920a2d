/*
 * Plays a text script against a headless engine, one command a line, and writes what happens as
 * lines stamped with the engine's time. `run` splits a line into words and hands them to
 * `execute`, which finds nodes, queues input and steps frames. Sounds, links and screen changes
 * come back through hooks set in the constructor, and go out through the same `print` as the
 * answers to `text`, `state` and `tree`. A failing command ends the run with 1, a quit request
 * with 0. Each input event takes a frame of its own, so input moves the clock too.
 */
#include "platform/headless/script_runner.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/input/keys.hpp"
#include "platform/scene/behaviour.hpp"

namespace chitayka {

namespace {

// Keeps an event on one output line even when a label has several.
std::string escapeLines(const std::string& text)
{
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

// A lone quote mark is both the first and the last character, hence the size check: without it
// `resolve` would compute size() - 2 below zero.
bool isQuoted(const std::string& word) { return word.size() >= 2 && word.front() == '"' && word.back() == '"'; }

// A point far beyond any window is still a point, but one past a float's range is not.
constexpr double kFarthestPoint = 1e6;

// The whole word must be the number: for "12px" strtod stops at the p, and the word is refused.
// The words "inf" and "nan", which strtod accepts, are refused too.
bool parseCoordinate(const std::string& word, double& value)
{
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(value) && std::abs(value) <= kFarthestPoint;
}

// This is the 86400 that the error messages of `wait` and `hold` spell out, so the three change
// together.
constexpr double kLongestWait = 24 * 60 * 60;

bool isDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Plain decimal seconds such as 2 or 0.25, at most a day: no sign, no exponent, no words.
bool parseSeconds(const std::string& word, double& seconds)
{
    std::string_view text(word);
    // With no dot, substr(0, npos) is the whole word. With one, digits must stand on both sides,
    // so ".5" and "2." are refused here, although from_chars would take them.
    size_t dot = text.find('.');
    if (!isDigits(text.substr(0, dot)) || (dot != std::string_view::npos && !isDigits(text.substr(dot + 1))))
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
    return error == std::errc() && end == text.data() + text.size() && seconds <= kLongestWait;
}

std::string noNodeMatches(const std::string& target)
{
    if (target == "\"\"") return "an empty label text \"\" names no node";
    return "no node matches " + target;
}

// Goes depth first, a node before its children, so of several equal labels the first in tree order
// wins. An inactive node hides its whole subtree from the search.
Node* findLabelled(const Node& node, const std::string& text)
{
    if (!node.activeSelf()) return nullptr;
    for (auto* label : node.getAll<Text>())
        if (label->enabled() && label->text == text) return const_cast<Node*>(&node);
    for (auto& c : node.children())
        if (Node* found = findLabelled(*c, text)) return found;
    return nullptr;
}

// Up to three decimals, without trailing zeros: 1, 0.5, 0.333.
std::string shortNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    std::string out = text;
    // For 10 the text is "10.000": the trim stops at the dot, which the next line drops, leaving
    // "10". A tiny negative such as -0.0001 comes out as "-0", hence the last check.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}

// The first shown picture in the subtree, the node itself first.
const Picture* shownPicture(const Node& node)
{
    if (!node.activeSelf()) return nullptr;
    for (auto* image : node.getAll<Image>())
        if (image->enabled() && image->picture) return &image->picture;
    for (auto& c : node.children())
        if (const Picture* found = shownPicture(*c)) return found;
    return nullptr;
}

// What a tap on the node would press: the nearest button or toggle at or above it.
const Button* buttonUnder(const Node& node)
{
    // An enabled toggle met before a button takes the tap, so the answer is null even if a button
    // sits higher up. Disabled ones are passed over, and on one node a button wins over a toggle.
    for (const Node* n = &node; n; n = n->parent()) {
        for (auto* button : n->getAll<Button>())
            if (button->enabled()) return button;
        for (auto* toggle : n->getAll<Toggle>())
            if (toggle->enabled()) return nullptr;
    }
    return nullptr;
}

// active, interactable (a tap would fire a live button), the drawn alpha and the local scale.
std::string stateOf(const Node& node)
{
    // Nothing reaches an inactive node, whatever the button above it could do.
    const Button* button = node.activeInHierarchy() ? buttonUnder(node) : nullptr;
    // Only the first enabled graphic counts: a group alpha of 0.5 and a colour alpha of 0.5 print
    // as 0.25. With no such graphic the group's alpha stands alone.
    float alpha = groupStateOf(node).alpha;
    for (auto* graphic : node.getAll<Graphic>())
        if (graphic->enabled()) {
            alpha *= graphic->color.a;
            break;
        }
    Vec3 scale = node.localScale();
    return std::string("active=") + (node.activeInHierarchy() ? "1" : "0") +
           " interactable=" + (button && couldBeTapped(*button) ? "1" : "0") + " alpha=" + shortNumber(alpha) +
           " scale=" + shortNumber(scale.x) + "," + shortNumber(scale.y);
}

}  // namespace

bool openScriptFile(const std::string& path, std::ifstream& file, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code failure;
    fs::file_status status = fs::status(path, failure);
    if (failure) {
        error = "cannot read the script " + path + ": " + failure.message();
        return false;
    }
    // Tested before opening, because on some systems a folder opens as a stream and fails only at
    // the first read.
    if (!fs::is_regular_file(status)) {
        error = "the script " + path + (fs::is_directory(status) ? " is a folder" : " is not a file");
        return false;
    }
    file.open(path);
    if (!file) {
        error = "cannot read the script " + path;
        return false;
    }
    return true;
}

// A word that starts with a quote runs to the closing one and keeps both marks, by which `resolve`
// later knows a label text: tap "Play now" gives two words. An unclosed quote takes the rest of
// the line, and a quote inside a word is an ordinary character.
std::vector<std::string> splitScriptLine(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a space, so a script with Windows line ends gives the same
        // words.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        size_t start = i;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        }
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

ScriptRunner::ScriptRunner(Engine& engine, HeadlessBackend& backend, std::ostream& out)
    : engine_(engine), backend_(backend), out_(out)
{
    // Both hooks hold `this`, so the runner must stay where it is in memory until its destructor
    // takes them off.
    backend_.setEventSink([this](const std::string& event) { print(event); });
    screenHook_ = engine_.screens().onChange([this](const std::string& name) { print("screen " + name); });
}

ScriptRunner::~ScriptRunner()
{
    // The engine and the backend may outlive the runner: leave nothing pointing at it.
    engine_.screens().unhook(screenHook_);
    backend_.setEventSink(nullptr);
}

void ScriptRunner::print(const std::string& event) const
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", engine_.time());
    out_ << stamp << event << '\n';
    // Flushed line by line, so that a reader at the other end of a pipe sees each event as it
    // happens.
    out_.flush();
}

// The time is worked out from the frame number rather than added up, so rounding does not pile up
// over a long script.
void ScriptRunner::stepFrame() { engine_.runFrame(static_cast<double>(engine_.frameIndex() + 1) * kFrameSeconds); }

int ScriptRunner::run(std::istream& script, const std::string& scriptName)
{
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        std::vector<std::string> words = splitScriptLine(line);
        // The splitter gives no empty words, so words[0][0] exists. A # starts a comment only as
        // the first character of the first word.
        if (words.empty() || words[0][0] == '#') continue;
        std::string error;
        if (!execute(words, error)) {
            std::fprintf(stderr, "%s:%d: %s\n", scriptName.c_str(), number, error.c_str());
            return 1;
        }
        if (backend_.quitRequested()) return 0;
    }
    // getline stops the loop on a read error just as at the end of the file; only `bad` tells them
    // apart. The line that failed was not counted yet, hence the + 1.
    if (script.bad()) {
        std::fprintf(stderr, "%s:%d: the script could not be read on\n", scriptName.c_str(), number + 1);
        return 1;
    }
    return 0;
}

// `count` leaves out the command itself: "drag" asks for 2 and so needs three words.
bool ScriptRunner::needArgs(const std::vector<std::string>& words, size_t count, std::string& error) const
{
    if (words.size() == count + 1) return true;
    error = "\"" + words[0] + "\" takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
    return false;
}

// Needs at least one word. False comes with `error` filled in, and `run` then stops the script.
bool ScriptRunner::execute(const std::vector<std::string>& words, std::string& error)
{
    const std::string& command = words[0];
    if (command == "wait") {
        double seconds = 0;
        if (!needArgs(words, 1, error)) return false;
        if (!parseSeconds(words[1], seconds)) {
            error = "wait needs a number of seconds from 0 to 86400, written plainly (such as 1.5), not \"" +
                    words[1] + "\"";
            return false;
        }
        // A hidden app runs no frame: its clock stands still while the wall clock goes on.
        if (hidden_) {
            engine_.skipWallClock(seconds);
            return true;
        }
        // Rounded to whole frames: a wait shorter than half a frame runs none, and the clock stays
        // put.
        long frames = std::lround(seconds / kFrameSeconds);
        for (long i = 0; i < frames && !backend_.quitRequested(); ++i) stepFrame();
        return true;
    }
    if (command == "hide" || command == "show") {
        if (!needArgs(words, 0, error)) return false;
        bool hide = command == "hide";
        // Neither command runs a frame. Asking for the state the app is already in is an error and
        // stops the script.
        if (hide == hidden_) {
            error = std::string("the app is already ") + (hidden_ ? "hidden" : "shown");
            return false;
        }
        hidden_ = hide;
        return true;
    }
    // Input is refused while hidden, before its arguments are looked at; `wait`, `text`,
    // `picture`, `state` and `tree` still work.
    if ((command == "tap" || command == "hold" || command == "drag" || command == "press" || command == "move" ||
         command == "release" || command == "back") &&
        !reachable(error))
        return false;
    if (command == "tap") {
        Vec2 at;
        // `needArgs` must come first: it guards words[1] from being read when it is not there.
        if (!needArgs(words, 1, error) || !pointAt(words[1], at, error)) return false;
        // The point is fixed before the press, so the release lands on the same spot even if the
        // node moves during the first frame.
        pointer(PointerEvent::Type::Down, at);
        pointer(PointerEvent::Type::Up, at);
        return true;
    }
    if (command == "hold") {
        Vec2 at;
        double seconds = 0;
        if (!needArgs(words, 2, error) || !pointAt(words[1], at, error)) return false;
        if (!parseSeconds(words[2], seconds)) {
            error = "hold needs a number of seconds from 0 to 86400, written plainly (such as 3), not \"" +
                    words[2] + "\"";
            return false;
        }
        // The finger stays down while the frames run, as a real hold does; the
        // release comes on the first frame at which `seconds` have passed.
        pointer(PointerEvent::Type::Down, at);
        // The release runs the last frame itself, so the loop starts at 1: for a hold of ten
        // frames it runs nine, and the Up comes on the tenth after the press. A quit cuts the wait
        // short, but the Up is still sent.
        long frames = std::lround(seconds / kFrameSeconds);
        for (long i = 1; i < frames && !backend_.quitRequested(); ++i) stepFrame();
        pointer(PointerEvent::Type::Up, at);
        return true;
    }
    if (command == "drag") {
        Vec2 from, to;
        if (!needArgs(words, 2, error) || !pointAt(words[1], from, error) || !pointAt(words[2], to, error)) return false;
        pointer(PointerEvent::Type::Down, from);
        constexpr int kSteps = 6;
        // The Down already stands at `from`, so the moves start one step in and the last one
        // reaches `to`: from x 0 to 60 they go 10, 20 and on to 60. With the Down and the Up a
        // drag takes eight frames.
        for (int i = 1; i <= kSteps; ++i) pointer(PointerEvent::Type::Move, lerp(from, to, static_cast<float>(i) / kSteps));
        pointer(PointerEvent::Type::Up, to);
        return true;
    }
    if (command == "press" || command == "move" || command == "release") {
        Vec2 at;
        if (!needArgs(words, 2, error) || !readPoint(words[1], words[2], at, error)) return false;
        auto type = command == "press" ? PointerEvent::Type::Down
                    : command == "move" ? PointerEvent::Type::Move : PointerEvent::Type::Up;
        pointer(type, at);
        return true;
    }
    if (command == "back") {
        if (!needArgs(words, 0, error)) return false;
        engine_.queueKey({KeyEvent::Key::Back, {}});
        stepFrame();
        return true;
    }
    // The commands from here on run no frame, so they answer from the scene as the last step left
    // it. A node with no label is not an error: nothing follows "text ".
    if (command == "text") {
        if (!needArgs(words, 1, error)) return false;
        Node* node = resolve(words[1]);
        if (!node) {
            error = noNodeMatches(words[1]);
            return false;
        }
        Text* label = node->findInSubtree<Text>(true);
        print("text " + (label ? escapeLines(label->text) : std::string()));
        return true;
    }
    if (command == "picture" || command == "state") {
        if (!needArgs(words, 1, error)) return false;
        Node* node = resolve(words[1]);
        if (!node) {
            error = noNodeMatches(words[1]);
            return false;
        }
        if (command == "state") {
            print("state " + stateOf(*node));
        } else {
            const Picture* picture = shownPicture(*node);
            print("picture " + (picture ? picture->path : std::string()));
        }
        return true;
    }
    if (command == "tree") {
        if (!needArgs(words, 0, error)) return false;
        for (auto& root : engine_.roots()) printTree(*root, 0);
        return true;
    }
    error = "unknown command \"" + command + "\"";
    return false;
}

bool ScriptRunner::reachable(std::string& error) const
{
    if (hidden_) error = "the app is hidden: nothing reaches it until \"show\"";
    return !hidden_;
}

void ScriptRunner::pointer(PointerEvent::Type type, Vec2 screenPoint)
{
    // One event, then one frame: the scene has reacted to a press before the next move or release
    // is queued.
    engine_.queuePointer({type, screenPoint});
    stepFrame();
}

bool ScriptRunner::readPoint(const std::string& x, const std::string& y, Vec2& screenPoint, std::string& error) const
{
    double px = 0, py = 0;
    if (!parseCoordinate(x, px) || !parseCoordinate(y, py)) {
        error = "expected two numbers of pixels within a million, got \"" + x + "\" \"" + y + "\"";
        return false;
    }
    // Pixels of the reference frame, which stands in the middle of a canvas of any shape.
    Node* canvas = engine_.canvasNode();
    Vec2 canvasSize = engine_.canvasSize();
    Vec2 frame = canvas ? canvas->get<Canvas>()->referenceSize : canvasSize;
    // Half the spare canvas goes on each side: a frame of 1000 by 600 in a canvas of 1200 by 600
    // shifts points by (100, 0). Without a canvas node the two sizes are equal and nothing shifts.
    Vec2 canvasPoint = Vec2{static_cast<float>(px), static_cast<float>(py)} + (canvasSize - frame) * 0.5f;
    screenPoint = engine_.viewport().toScreen(canvasPoint);
    return true;
}

bool ScriptRunner::pointAt(const std::string& target, Vec2& screenPoint, std::string& error)
{
    Node* node = resolve(target);
    if (!node) {
        error = noNodeMatches(target);
        return false;
    }
    // Where the next frame shows it: before a screen's first frame its grids have not placed their cells.
    engine_.resolveLayout();
    screenPoint = engine_.input().screenPointOf(*node);
    return true;
}

// A target is a label's whole text in quotes, a node bound by the current screen's controller
// after an @, or else a path for the engine's `find`. Null means that nothing matched.
Node* ScriptRunner::resolve(const std::string& target) const
{
    if (isQuoted(target)) {
        std::string text = target.substr(1, target.size() - 2);
        if (text.empty()) return nullptr;  // every blank label would match
        for (auto& root : engine_.roots())
            if (Node* found = findLabelled(*root, text)) return found;
        return nullptr;
    }
    if (!target.empty() && target[0] == '@') {
        Behaviour* controller = engine_.screens().controller();
        if (!controller) return nullptr;
        size_t slash = target.find('/');
        // In "@list/row/title" the slash is at 5, so the field is the 4 characters "list", and
        // "row/title" is looked for below its node. With no slash the field runs to the end.
        std::string field = target.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        Node* bound = controller->boundNode(field).get();
        if (!bound || slash == std::string::npos) return bound;
        return bound->find(target.substr(slash + 1));
    }
    return engine_.find(target);
}

// Unlike the search by label, this goes into inactive nodes too. The mark shows only on a node
// that is itself switched off, not on those below it.
void ScriptRunner::printTree(const Node& node, int depth) const
{
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += node.name();
    if (!node.activeSelf()) line += " (inactive)";
    if (auto* label = node.get<Text>(); label && !label->text.empty()) line += " \"" + escapeLines(label->text) + "\"";
    print("tree " + line);
    for (auto& c : node.children()) printTree(*c, depth + 1);
}

}  // namespace chitayka
