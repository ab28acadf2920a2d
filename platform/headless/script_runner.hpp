#pragma once

#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"

namespace chitayka {

// Plays a script against the engine in virtual time, the way a finger would, and
// prints one line per event as it happens, each starting with the virtual time.
//
//   wait SECONDS          let time pass, frame by frame (plain decimal seconds, at most a day)
//   tap TARGET            press and release at the target's centre, one frame apart
//   drag TARGET TARGET    press on the first, a few moves, release on the second
//   press|move|release X Y   the pointer at pixels of the reference frame, which stands in
//                         the middle of a canvas of any shape (x from the left, y from the top)
//   back                  the back key (Escape, a phone's back button), one frame
//   hide | show           the app goes to the background and comes back: while hidden no
//                         frame runs, so a wait passes the wall clock's time but not the
//                         game's, and no finger or key can reach the app
//   text TARGET           prints the text of the first label in the target's subtree
//   picture TARGET        prints the resource path of the first picture shown in it
//   state TARGET          prints whether it is active and pressable, its drawn alpha and its scale
//   tree                  prints the loaded trees
//
// A TARGET is a path from a screen root (Canvas/LevelChoose/Level1), a path starting
// with @field for the node bound to a field of the screen's controller, where #i is the
// i-th child (@slots/#3/#0), or "some text" for the first live node whose label shows it.
class ScriptRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    ScriptRunner(Engine& engine, HeadlessBackend& backend, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    // Runs the whole script; 0 when it ran to its end (or the app quit), non-zero on the first error.
    int run(std::istream& script, const std::string& scriptName);

    // The node a target names, or null.
    Node* resolve(const std::string& target) const;
    void stepFrame();

private:
    bool execute(const std::vector<std::string>& words, std::string& error);
    bool needArgs(const std::vector<std::string>& words, size_t count, std::string& error) const;
    bool pointAt(const std::string& target, Vec2& screenPoint, std::string& error);
    bool readPoint(const std::string& x, const std::string& y, Vec2& screenPoint, std::string& error) const;
    void pointer(PointerEvent::Type type, Vec2 screenPoint);
    void printTree(const Node& node, int depth) const;
    void print(const std::string& event) const;
    bool reachable(std::string& error) const;

    Engine& engine_;
    HeadlessBackend& backend_;
    std::ostream& out_;
    int screenHook_ = 0;
    bool hidden_ = false;
};

// Opens the script file at `path` for run(): a regular file that can be read.
// Otherwise false, with what is wrong in `error`.
bool openScriptFile(const std::string& path, std::ifstream& file, std::string& error);

// Splits a script line into words; "quoted text" is one word, kept with its quotes.
std::vector<std::string> splitScriptLine(const std::string& line);

}  // namespace chitayka
