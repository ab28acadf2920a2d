#pragma once
// platform/ui (layer 2, one with scene/ and motion/): the user interface: images,
// labels, buttons, toggles, panel groups, grids.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/math.hpp"
#include "platform/scene/node.hpp"
#include "platform/services/resources.hpp"
#include "platform/ui/text_align.hpp"

namespace chitayka {

// The root of a user interface: its reference size, scaled to the window.
// Its node's local units are reference pixels; absolute units are 100 of them.
class Canvas : public Component {
public:
    Canvas() : Component(kCanvas) {}
    Vec2 referenceSize{1280, 800};
    void bindFields(FieldBinder& binder) override;

    // True while the window stands taller than it is wide (a phone or tablet held upright).
    bool upright() const { return upright_; }
    // The window's safe-area insets in this canvas's reference pixels.
    EdgeInsets safeArea() const { return safeArea_; }
    // Runs, with the new `upright()`, each time the window turns between upright and lying.
    void onTurn(std::function<void(bool upright)> handler) { turnHandlers_.push_back(std::move(handler)); }
    // The engine's, as it fits the canvas to the window.
    void fitTo(bool upright, EdgeInsets safeArea);

private:
    bool upright_ = false;
    EdgeInsets safeArea_;
    std::vector<std::function<void(bool)>> turnHandlers_;
};

// Pointer hit-testing of a canvas; switched off, every touch on it is ignored.
class PointerInput : public Component {};

// Something drawn that can also catch touches.
class Graphic : public Component {
public:
    Graphic() : Component(kDrawn) {}
    Color color;
    bool raycastTarget = true;
    void bindFields(FieldBinder& binder) override;

protected:
    explicit Graphic(unsigned kind) : Component(kDrawn | kind) {}
};

class Image : public Graphic {
public:
    Image() : Graphic(kDrawnImage) {}
    Picture picture;       // empty: a plain coloured rectangle (or nothing when `drawEmpty` is off)
    float cornerRadius = 0;  // reference pixels; rounded panels
    bool preserveAspect = false;
    bool drawEmpty = true;
    void bindFields(FieldBinder& binder) override;
};

class Text : public Graphic {
public:
    Text() : Graphic(kDrawnText) {}
    std::string text;
    float fontSize = 40;
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 200;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    // A rim of `outlineWidth` reference pixels round every letter, drawn under the
    // fill, so that a label of any colour reads on any ground. 0: none. The rim
    // fades with the label: its alpha is multiplied by the fill's.
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    void bindFields(FieldBinder& binder) override;
};

class Button : public Component {
public:
    using Handler = std::function<void()>;
    bool interactable = true;
    void bindFields(FieldBinder& binder) override;
    void addListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void removeAllListeners() { handlers_.clear(); }
    size_t listenerCount() const { return handlers_.size(); }
    // Runs the handlers in the order they were added, as a press does.
    void click();
    // For a button held down (press and hold to record): told true when a finger
    // goes down on it and false when that finger lifts, wherever it lifts.
    using HoldHandler = std::function<void(bool down)>;
    void addHoldListener(HoldHandler handler) { holdHandlers_.push_back(std::move(handler)); }
    void hold(bool down);

private:
    std::vector<Handler> handlers_;
    std::vector<HoldHandler> holdHandlers_;
};

class Toggle : public Component {
public:
    using Handler = std::function<void(bool)>;
    bool interactable = true;
    void bindFields(FieldBinder& binder) override;
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void addListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void removeAllListeners() { handlers_.clear(); }
    // Shown while the toggle is on (a tick, a pause sign); may be empty.
    NodeRef graphic;

private:
    bool isOn_ = true;
    std::vector<Handler> handlers_;
};

// Group settings of a panel.
class PanelGroup : public Component {
public:
    PanelGroup() : Component(kGroupsPanels) {}
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
    bool ignoreParentGroups = false;
    void bindFields(FieldBinder& binder) override;
};

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children in cells of one size, row by row.
class GridLayout : public Component {
public:
    GridLayout() : Component(kLaysOutChildren) {}
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Alignment childAlignment = Alignment::UpperLeft;
    // Columns are fixed when > 0; otherwise as many as fit the width.
    int constraintColumns = 0;
    void bindFields(FieldBinder& binder) override;

    // The layout pass calls this before placing the children.
    virtual void calculateLayoutInputHorizontal() {}
    void layOut();
};

class SoundSource : public Component {
public:
    float volume = 1;
    void bindFields(FieldBinder& binder) override;
};

}  // namespace chitayka
