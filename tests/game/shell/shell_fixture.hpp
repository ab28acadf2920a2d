#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/layout/layout_loader.hpp"
#include "platform/scene/component_registry.hpp"
#include "shell/register_shell.hpp"
#include "shell/screen_list.hpp"
#include "support/screen_fixture.hpp"

namespace chitayka::testing {

// Runs of the app on test screens: each screen is a canvas with the test's
// children, and includes the app manager's packaged piece unless the test leaves
// it out. A run can be started again on the same settings, as a child relaunches the app.
class ShellFixture : public ScreenFixture {
protected:
    static constexpr const char* kAppManagerPiece = "pieces/app_manager.json";
    static inline const std::vector<std::string> kScreenList = screenListNames();

    ShellFixture() : ScreenFixture({.screen = "Menu", .seed = 42, .firstFrame = false}) {}

    struct Screen {
        nlohmann::json canvasChildren = nlohmann::json::array();
        // The screen's controller as a component of the canvas: {"type": "...", fields...}; none when null.
        nlohmann::json controller;
        bool carriesManagers = true;
    };

    void addScreen(const std::string& name, const Screen& screen)
    {
        nlohmann::json layout = {{"roots", nlohmann::json::array()}};
        if (screen.carriesManagers) layout["include"] = kAppManagerPiece;
        nlohmann::json canvas = {{"name", "Canvas"},
                                 {"components", {{{"type", "Canvas"}}, {{"type", "PointerInput"}}}},
                                 {"children", screen.canvasChildren}};
        if (!screen.controller.is_null()) {
            canvas["components"].push_back(screen.controller);
            layout["controller"] = screen.controller["type"];
        }
        layout["roots"].push_back(canvas);
        backend.put("layouts/" + name + ".json", layout.dump());
    }

    // The shell's classes and the test's own, known to the loader of every run.
    bool openFirstScreen(const std::string& screen) override
    {
        ComponentRegistry& registry = engine->screens().loader().registry();
        registerShellClasses(registry);
        addClasses(registry);
        engine->screens().setScreenList(kScreenList);
        return engine->screens().loadNow(screen);
    }
    // The test's own classes (controllers).
    virtual void addClasses(ComponentRegistry&) {}

    Node* find(const std::string& path) const { return engine->find(path); }
};

}  // namespace chitayka::testing
