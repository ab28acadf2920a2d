#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/behaviour.hpp"
#include "platform/engine.hpp"
#include "platform/scene/field_binder.hpp"
#include "platform/layout/layout_loader.hpp"
#include "platform/services/settings.hpp"
#include "platform/ui/widgets.hpp"
#include "support/test_backend.hpp"

namespace chitayka::testing {

// A behaviour with a field of every kind, which notes when it wakes and starts.
class Probe : public Behaviour {
public:
    explicit Probe(std::vector<std::string>& journal) : journal_(journal) {}

    NodeRef target;
    std::vector<NodeRef> row;
    Ref<Button> button;
    Template tile;
    SoundClip click;
    Picture face;
    std::string words;
    Color tint;
    float speed = 0;
    int count = 0;
    bool on = false;
    std::string label;
    Vec2 size;
    Vec3 spot;
    std::string table;
    HAlign align = HAlign::Left;

    void bindFields(FieldBinder& binder) override
    {
        binder.node("target", target);
        binder.nodes("row", row);
        binder.component("button", button);
        binder.templ("tile", tile);
        binder.sound("click", click);
        binder.picture("face", face);
        binder.textResource("words", words);
        binder.color("tint", tint);
        binder.number("speed", speed);
        binder.integer("count", count);
        binder.boolean("on", on);
        binder.string("label", label);
        binder.vec2("size", size);
        binder.vec3("spot", spot);
        binder.json("table", table);
        binder.choice("align", align, {"Left", "Center", "Right"});
    }
    void onAwake() override { journal_.push_back("awake " + node().path()); }
    void onStart() override { journal_.push_back("start " + node().path()); }

private:
    std::vector<std::string>& journal_;
};

// Layouts written by the test, loaded by an engine on the headless backend, with
// the class "Probe" known to the loader.
class LayoutFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    std::vector<std::string> journal;  // before the engine: the behaviours that write it go first
    TestBackend backend;
    MemorySettingsStore store;
    Engine engine{backend, store, 7};

    LayoutFixture()
    {
        registry().add("Probe", [this] { return std::make_unique<Probe>(journal); });
    }

    ComponentRegistry& registry() { return engine.screens().loader().registry(); }
    void addLayout(const std::string& screen, const std::string& text)
    {
        backend.put("layouts/" + screen + ".json", text);
    }
    LoadedLayout load(const std::string& text) { return engine.screens().loader().load("layouts/Test.json", text); }
    void frame() { engine.runFrame(static_cast<double>(engine.frameIndex() + 1) * kFrame); }

    // The probe on the node at `path` in the engine's trees.
    Probe* probeAt(const std::string& path) const
    {
        Node* node = engine.find(path);
        return node ? node->get<Probe>() : nullptr;
    }
    bool logged(const std::string& line) const
    {
        for (const std::string& l : backend.logs())
            if (l == line) return true;
        return false;
    }
};

}  // namespace chitayka::testing
