#pragma once

#include <string>

#include "support/engine_fixture.hpp"

namespace chitayka::testing {

// A canvas filling the 1280 x 800 headless screen, and a finger on it. Points are
// given in the canvas's own space (reference pixels from its centre, y up), the
// space in which the children's anchored positions are written.
class PointerFixture : public EngineFixture {
protected:
    Node& canvas = addCanvas();

    static Vec2 canvasPixelsAt(Vec2 canvasLocal) { return {640 + canvasLocal.x, 400 - canvasLocal.y}; }

    // Each pointer event gets a frame of its own, as a real finger's would.
    void press(Vec2 at) { send(PointerEvent::Type::Down, at); }
    void moveTo(Vec2 at) { send(PointerEvent::Type::Move, at); }
    void release(Vec2 at) { send(PointerEvent::Type::Up, at); }
    void tap(Vec2 at)
    {
        press(at);
        release(at);
    }

    Node* nodeAt(Vec2 at) const { return engine->input().hitTest(canvasPixelsAt(at)); }
    std::string nameAt(Vec2 at) const
    {
        Node* hit = nodeAt(at);
        return hit ? hit->name() : "nothing";
    }

    // A plain coloured rectangle: it catches touches.
    static Node& addPanel(Node& parent, const std::string& name, Vec2 size, Vec2 position = {})
    {
        Node& panel = addRectChild(parent, name, size, position);
        panel.add<Image>();
        return panel;
    }

    static Button& addButton(Node& parent, const std::string& name, int& clicks, Vec2 size = {200, 100},
                             Vec2 position = {})
    {
        auto& button = addPanel(parent, name, size, position).add<Button>();
        button.addListener([&clicks] { ++clicks; });
        return button;
    }

    static PanelGroup& addGroup(Node& node, float alpha, bool blocksInput, bool interactable,
                                bool ignoreParentGroups = false)
    {
        auto& group = node.add<PanelGroup>();
        group.alpha = alpha;
        group.blocksInput = blocksInput;
        group.interactable = interactable;
        group.ignoreParentGroups = ignoreParentGroups;
        return group;
    }

private:
    void send(PointerEvent::Type type, Vec2 at)
    {
        engine->queuePointer({type, canvasPixelsAt(at)});
        frame();
    }
};

}  // namespace chitayka::testing
