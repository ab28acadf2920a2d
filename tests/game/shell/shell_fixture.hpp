#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/component_registry.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/script_runner.hpp"
#include "platform/layout/layout_loader.hpp"
#include "platform/services/settings.hpp"
#include "shell/register_shell.hpp"
#include "shell/screen_list.hpp"

namespace chitayka::testing {

// The packaged data, with screen layouts that a test writes over it.
class ScreenFiles : public HeadlessBackend {
public:
    ScreenFiles() : HeadlessBackend(CHITAYKA_DATA_DIR) {}
    std::map<std::string, std::string> files;

    std::optional<std::string> readPackagedFile(const std::string& path) const override
    {
        auto it = files.find(path);
        return it != files.end() ? std::optional<std::string>(it->second) : HeadlessBackend::readPackagedFile(path);
    }
    bool hasPackagedFile(const std::string& path) const override
    {
        return files.count(path) != 0 || HeadlessBackend::hasPackagedFile(path);
    }
};

// Runs of the app on test screens: each screen is a canvas with the test's
// children, and includes the app manager's packaged piece unless the test leaves
// it out. A run can be started again on the same settings, as a child relaunches the app.
class ShellFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr const char* kAppManagerPiece = "pieces/app_manager.json";
    static inline const std::vector<std::string> kScreenList = screenListNames();

    ScreenFiles backend;
    MemorySettingsStore store;
    std::unique_ptr<Engine> engine;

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
        backend.files["layouts/" + name + ".json"] = layout.dump();
    }

    // Starts the app afresh on `firstScreen`; the stored settings stay.
    void launch(const std::string& firstScreen = "Menu")
    {
        engine.reset();
        backend.clearRecords();
        engine = std::make_unique<Engine>(backend, store, 42);
        ComponentRegistry& registry = engine->screens().loader().registry();
        registerShellClasses(registry);
        addClasses(registry);
        engine->screens().setScreenList(kScreenList);
        ASSERT_TRUE(engine->screens().loadNow(firstScreen)) << logText();
    }
    // The test's own classes (controllers), known to the loader of every run.
    virtual void addClasses(ComponentRegistry&) {}

    void frame() { engine->runFrame(static_cast<double>(engine->frameIndex() + 1) * kFrame); }
    void advance(double seconds)
    {
        for (int i = static_cast<int>(seconds / kFrame + 0.5); i > 0; --i) frame();
    }

    // Through the real hit testing, as a finger: press and release one frame apart.
    void tap(const std::string& target)
    {
        std::ostringstream out;
        std::istringstream script("tap " + target + "\n");
        ScriptRunner runner(*engine, backend, out);
        ASSERT_EQ(runner.run(script, "tap"), 0) << out.str();
    }

    std::vector<std::string> heard() const
    {
        std::vector<std::string> clips;
        for (const auto& play : backend.plays()) clips.push_back(play.clip);
        return clips;
    }
    std::string logText() const
    {
        std::string text;
        for (const std::string& line : backend.logs()) text += line + "\n";
        return text;
    }
    Node* find(const std::string& path) const { return engine->find(path); }
};

}  // namespace chitayka::testing
