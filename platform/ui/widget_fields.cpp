// The layout fields of the built-in components, by the names layouts use.
#include "platform/scene/field_binder.hpp"
#include "platform/ui/widgets.hpp"

namespace chitayka {

void Canvas::bindFields(FieldBinder& binder) { binder.vec2("referenceSize", referenceSize); }

// The insets are stored on every call, but handlers run only when the direction changes. The
// canvas starts as lying, so a first fit to a lying window runs none of them.
void Canvas::fitTo(bool upright, EdgeInsets safeArea)
{
    safeArea_ = safeArea;
    if (upright == upright_) return;
    // Set before the handlers run, so that one asking upright() gets the same answer as its
    // argument.
    upright_ = upright;
    // A handler may add another (a picture that shows only while upright): run those of now.
    size_t count = turnHandlers_.size();
    // A handler added during this loop is not told of the current turn. It has to read upright()
    // itself, as TurnPicture::onStart does straight after registering.
    for (size_t i = 0; i < count; ++i) {
        auto handler = turnHandlers_[i];  // a copy: adding a handler may move the list
        handler(upright);
    }
}

void Graphic::bindFields(FieldBinder& binder)
{
    binder.color("color", color);
    binder.boolean("raycastTarget", raycastTarget);
}

void Image::bindFields(FieldBinder& binder)
{
    // The base binds the colour and the touch flag, which would go unread for images without this
    // call.
    Graphic::bindFields(binder);
    binder.picture("picture", picture);
    binder.number("cornerRadius", cornerRadius);
    binder.boolean("preserveAspect", preserveAspect);
    binder.boolean("drawEmpty", drawEmpty);
}

void Text::bindFields(FieldBinder& binder)
{
    Graphic::bindFields(binder);
    binder.string("text", text);
    binder.number("fontSize", fontSize);
    binder.boolean("bestFit", bestFit);
    binder.number("minSize", minSize);
    binder.number("maxSize", maxSize);
    // The names follow the order of HAlign's values, and those below follow VAlign's; keep them in
    // step when either enum changes.
    binder.choice("hAlign", hAlign, {"Left", "Center", "Right"});
    binder.choice("vAlign", vAlign, {"Top", "Middle", "Bottom"});
    binder.color("outlineColor", outlineColor);
    binder.number("outlineWidth", outlineWidth);
}

void Button::bindFields(FieldBinder& binder) { binder.boolean("interactable", interactable); }

void Toggle::bindFields(FieldBinder& binder)
{
    binder.boolean("interactable", interactable);
    // Set without telling anyone: nobody listens while a layout is being read.
    binder.boolean("isOn", isOn_);
    // Binding neither shows nor hides this node. A later setIsOn or setIsOnWithoutNotify brings it
    // in step with isOn_.
    binder.node("graphic", graphic);
}

void PanelGroup::bindFields(FieldBinder& binder)
{
    binder.number("alpha", alpha);
    binder.boolean("interactable", interactable);
    binder.boolean("blocksInput", blocksInput);
    binder.boolean("ignoreParentGroups", ignoreParentGroups);
}

void GridLayout::bindFields(FieldBinder& binder)
{
    binder.vec2("cellSize", cellSize);
    binder.vec2("spacing", spacing);
    // The one padding struct is spread over four separate layout keys.
    binder.integer("paddingLeft", padding.left);
    binder.integer("paddingRight", padding.right);
    binder.integer("paddingTop", padding.top);
    binder.integer("paddingBottom", padding.bottom);
    binder.choice("startCorner", startCorner, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
    // Nine names in the order of the Alignment enum: row by row from the top, left to right within
    // a row.
    binder.choice("childAlignment", childAlignment,
                  {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                   "LowerCenter", "LowerRight"});
    binder.integer("constraintColumns", constraintColumns);
}

void SoundSource::bindFields(FieldBinder& binder) { binder.number("volume", volume); }

}  // namespace chitayka
