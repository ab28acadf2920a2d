#pragma once

#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "support/screen_fixture.hpp"

namespace chitayka::testing {

// A screen of the picture games from its packaged layout, as a child plays it.
template <class Script>
class PicturesScreen : public ScreenFixture {
protected:
    PicturesScreen() : ScreenFixture({.screen = "", .seed = 1, .firstFrame = true}) {}

    Script& game() const { return controllerAs<Script>(); }

    // --- what the child hears and sees ---

    // Every text drawn in the last frame.
    std::vector<std::string> textsOnScreen() const
    {
        std::vector<std::string> texts;
        for (const DrawItem& item : backend.lastFrame().items)
            if (item.kind == DrawItem::Kind::Text && item.color.a > 0) texts.push_back(item.text);
        return texts;
    }
    // Its alpha as drawn: its own colour's through every panel group above it.
    static float drawnAlpha(const Node& node)
    {
        float alpha = groupStateOf(node).alpha;
        if (auto* graphic = node.get<Graphic>()) alpha *= graphic->color.a;
        return alpha;
    }
    // Whether a tap could press it now: switched on, active, under live panel groups.
    static bool live(const Node& node)
    {
        auto* button = node.get<Button>();
        GroupState groups = groupStateOf(node);
        return button && button->interactable && node.activeInHierarchy() && groups.interactable && groups.blocksInput;
    }
    std::string text(const Node& node) const
    {
        const Text* label = node.findInSubtree<Text>();
        return label ? label->text : std::string();
    }
};

}  // namespace chitayka::testing
