#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/services/packaged_files.hpp"
#include "platform/services/sound_capture.hpp"
#include "platform/services/sound_clip.hpp"
#include "platform/services/sound_output.hpp"
#include "platform/ui/label_layout.hpp"
#include "platform/ui/text_align.hpp"

namespace chitayka {

struct SceneryLayer;  // platform/scenery_layer.hpp

// One thing to draw, placed in canvas pixels: origin at the canvas's upper-left
// corner, y down, one unit = one reference pixel. (Frames are compared field by
// field, see looksTheSame: a new field must be compared there too.)
struct DrawItem {
    enum class Kind { Picture, Panel, Text };
    Kind kind = Kind::Panel;
    Vec2 center;
    Vec2 size;           // width and height after scaling; a negative width is a mirror image
    float angle = 0;     // degrees, clockwise on screen
    Color color;         // alpha already multiplied by the panel groups above
    std::string picture; // Picture: resource path
    bool preserveAspect = false;
    float cornerRadius = 0;  // Panel
    // Text
    std::string text;
    float fontSize = 0;  // reference pixels, already scaled by the node's scale
    bool bestFit = false;
    float minSize = 0;
    float maxSize = 0;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    float outlineWidth = 0;  // reference pixels, already scaled; 0: no outline
    Color outlineColor;      // alpha already multiplied by the fill's
    // Text as the backend's font sets it in the window's pixels, wrapped and fitted by the
    // engine through the backend's TextMeasure: what every backend draws alike.
    std::vector<std::string> lines;
    int pixelSize = 0;    // window pixels
    Vec2 linesSize;       // window pixels: the widest line, and the lines one line skip apart
    int outlinePixels = 0;  // window pixels; 0: no outline

    // Exactly alike, every field (what may be drawn the same is looksTheSame's to judge).
    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// Items [first, first + count) of a display list.
struct ItemStretch {
    std::size_t first = 0;
    std::size_t count = 0;
};

// A frame's display list, back to front.
struct DisplayList {
    Vec2 canvasSize{1280, 800};  // in reference pixels, of the window's shape
    Color background{0.55f, 0.8f, 0.95f, 1};
    std::vector<DrawItem> items;
    // Counts the lists an engine gives. A frame that drew only the subtrees that moved
    // says so: every item outside `redrawn` is the same as in list `redrawnSince`, so a
    // backend that was given that one need not compare them. 0: any item may have changed.
    std::uint64_t number = 0;
    std::uint64_t redrawnSince = 0;
    std::vector<ItemStretch> redrawn;
};

// Where the canvas sits in the window: scaled to fit, aspect kept, centred. A
// canvas of the size `canvasSizeFor` gives fills the window exactly.
struct Viewport {
    float scale = 1;
    Vec2 offset;
    static Viewport fit(Vec2 screenSize, Vec2 canvasSize);
    // The canvas for a window of this shape: it keeps the reference height when the
    // window is wider than the reference, its width when narrower, and grows along
    // the other axis, so that the reference frame is wholly visible in its middle.
    static Vec2 canvasSizeFor(Vec2 screenSize, Vec2 referenceSize);
    Vec2 toCanvas(Vec2 screenPoint) const { return (screenPoint - offset) * (1.0f / scale); }
    Vec2 toScreen(Vec2 canvasPoint) const { return canvasPoint * scale + offset; }
};

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    Vec2 screen;  // window pixels, origin upper-left
};

// A key, as the game sees it. Back is Escape on a keyboard or a device's back
// button; the others are for a game that reads typing.
struct KeyEvent {
    enum class Key { Back, Text, Backspace, Enter };
    Key key = Key::Back;
    std::string text;  // Text: what was typed, UTF-8 ("ж")
};

// What became of a file offered to the player to keep (the record of play as CSV).
struct SavedFile {
    enum class Way { Failed, Written, Downloaded };
    Way way = Way::Failed;
    // Written: the file's path; Downloaded: its name; Failed: what went wrong.
    std::string where;
};

// What the engine needs of the machine it runs on. A backend implements this and
// nothing else: a window or none, a speaker or a recorder, a clock real or virtual.
// Packaged files are read through it (PackagedFiles), and sounds played (SoundOutput).
class Backend : public PackagedFiles, public SoundOutput {
public:
    virtual ~Backend() = default;

    virtual Vec2 screenSize() const = 0;
    // The window's safe-area insets, in window pixels; a desktop window has none.
    virtual EdgeInsets safeArea() const { return {}; }
    // How the backend's font measures text: the engine wraps and fits labels with it.
    virtual TextMeasure& textMeasure() = 0;
    virtual void present(const DisplayList& list) = 0;

    // Platform requests.
    virtual void quit() = 0;
    virtual void openUrl(const std::string& link) = 0;
    virtual void log(const std::string& line) = 0;
    // Offers the player a file of their own to keep: the desktop writes it into the
    // game's data folder, the browser downloads it. Nothing leaves the device.
    virtual SavedFile saveFile(const std::string& name, const std::string& text) = 0;

    // The microphone, for a parent's recordings; null on a backend that has none.
    virtual SoundCapture* soundCapture() { return nullptr; }

    // Whether the backend plays looping scenery on its own (see SceneryLayer); none does unless it says so.
    virtual bool playsScenery() const { return false; }
    // Called before each present() of a backend that plays scenery: from this frame the
    // layer moves on the backend's own and the display list comes without its items; null:
    // there is none, and the list has every item again. The pointer lives for the call.
    virtual void showScenery(const SceneryLayer* /*layer*/) {}
};

}  // namespace chitayka
