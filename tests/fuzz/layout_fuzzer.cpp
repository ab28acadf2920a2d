// Feeds arbitrary text to the layout loader as a screen's layout file, with the
// game's classes known and the packaged pieces at hand to include; a layout that
// loads is then laid out and drawn once, as the engine does each frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/game_registry.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/layout/layout_loader.hpp"
#include "platform/services/settings.hpp"

namespace {

using namespace chitayka;

// One engine for the whole run: a layout's roots join it for one frame and leave.
struct Stage {
    HeadlessBackend backend{CHITAYKA_DATA_DIR};
    MemorySettingsStore store;
    Engine engine{backend, store, 1};
    Stage() { registerGameClasses(engine.screens().loader().registry()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Stage stage;
    std::string text(reinterpret_cast<const char*>(data), size);
    LoadedLayout layout = stage.engine.screens().loader().load("layouts/Fuzz.json", text);
    if (!layout.ok()) return 0;

    // The behaviours stay asleep: nothing but the layout pass and the drawing runs.
    std::vector<Node*> added;
    for (auto& root : layout.roots) added.push_back(&stage.engine.addRoot(std::move(root)));
    stage.engine.resolveLayout();
    stage.engine.buildDisplayList();
    for (Node* root : added) stage.engine.takeRoot(*root);
    stage.backend.clearRecords();
    return 0;
}
