// Читайка: parses the command line, picks a backend and runs the game.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/game_registry.hpp"
#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "platform/desktop/data_folder.hpp"
#include "platform/desktop/file_capture.hpp"
#include "platform/desktop/file_settings_store.hpp"
#include "platform/desktop/sqlite_play_record_store.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/script_runner.hpp"
#include "platform/sdl/sdl_app.hpp"

namespace chitayka {
namespace {

// Mixes the monotonic clock with the wall clock by exclusive or, in whatever ticks each of them
// counts. The result is used only when no --seed was given.
uint64_t clockSeed()
{
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::string dataFolderFor(const AppOptions& options)
{
    if (!options.dataFolder.empty()) return options.dataFolder;
    // Without --data, the folder compiled in as CHITAYKA_DATA_DIR is tried first and recognised by
    // its menu layout. When that file is absent, the installed folder is returned without a
    // further look.
    DataFolder source(CHITAYKA_DATA_DIR);
    if (source.has("layouts/Menu.json")) return CHITAYKA_DATA_DIR;
    return CHITAYKA_INSTALLED_DATA_DIR;
}

int runHeadless(const AppOptions& options, uint64_t seed)
{
    HeadlessBackend backend(dataFolderFor(options),
                            {static_cast<float>(options.width), static_cast<float>(options.height)});
    MemorySettingsStore memory;
    FileSettingsStore file(options.settingsPath);
    // Both stores are built so that the reference can bind to either, and both outlive the engine.
    // The cast gives the two branches the common type SettingsStore, without which the conditional
    // wouldn't compile.
    SettingsStore& store = options.settingsPath.empty() ? static_cast<SettingsStore&>(memory) : file;
    // An export goes beside the settings file, where a window's would go.
    if (!options.settingsPath.empty())
        backend.setSaveFolder(std::filesystem::path(options.settingsPath).parent_path().string());

    std::istream* script = &std::cin;
    std::ifstream scriptFile;
    if (options.scriptPath != "-") {
        std::string error;
        // The script is opened before the engine exists, so a wrong path ends the run at once with
        // status 2. The stream is declared outside this block because the script pointer goes on
        // using it until the run ends.
        if (!openScriptFile(options.scriptPath, scriptFile, error)) {
            std::fprintf(stderr, "chitayka: %s\n", error.c_str());
            return 2;
        }
        script = &scriptFile;
    }

    // Lines logged while the engine starts (a damaged settings file) are printed too.
    backend.setEventSink([](const std::string& event) { std::cout << "0.000 " << event << '\n'; });
    // The record of play is kept where the window keeps it (beside the settings file named,
    // or in the data folder), so that a scripted session can be looked at afterwards.
    std::string settingsPath = options.settingsPath.empty() ? defaultSettingsPath() : options.settingsPath;
    // Locals are destroyed in reverse order, so the runner and the engine go before the records,
    // microphone and backend they were given. The log callback holds backend by reference too, so
    // backend must stay declared above records.
    SqlitePlayRecordStore records(recordsPathBeside(settingsPath),
                                  [&backend](const std::string& line) { backend.log(line); });
    FileCapture microphone(options.microphonePath);
    if (!options.microphonePath.empty()) backend.useSoundCapture(&microphone);
    Engine engine(backend, store, seed);
    engine.usePlayRecords(records);
    ScriptRunner runner(engine, backend, std::cout);
    if (!setUpGame(engine, options.screen)) {
        std::fprintf(stderr, "chitayka: the first screen could not be loaded (see the log lines above)\n");
        return 2;
    }
    return runner.run(*script, options.scriptPath == "-" ? "stdin" : options.scriptPath);
}

int runInWindow(const AppOptions& options, uint64_t seed, std::chrono::steady_clock::time_point startedAt)
{
    SdlOptions sdl;
    sdl.width = options.width;
    sdl.height = options.height;
    sdl.fullscreen = options.fullscreen;
    sdl.renderer = options.renderer;
    sdl.screenshotPath = options.screenshotPath;
    sdl.screenshotAfter = options.screenshotAfter;
    sdl.dataFolder = dataFolderFor(options);
    sdl.settingsPath = options.settingsPath.empty() ? defaultSettingsPath() : options.settingsPath;
    sdl.microphonePath = options.microphonePath;
    sdl.seed = seed;
    sdl.startedAt = startedAt;
    if (options.firstFrameReport) sdl.report = SdlOptions::Report::FirstFrame;
    // parseOptions has already refused --frames together with --first-frame-report, so this
    // doesn't overwrite a FirstFrame request.
    if (options.frames > 0) {
        sdl.report = SdlOptions::Report::FrameTimes;
        sdl.reportFrames = options.frames;
    }
    // Only a screen of the game is read ahead: any other name is refused as it always was.
    std::string firstScreen = firstScreenOf(options.screen);
    bool ahead = isScreenOfTheGame(firstScreen);
    // With --screen Taxi the layout's path is filled in and the callback hands the loaded layout
    // to setUpGame; with an unknown name the path is empty and the plain overload gets the name.
    // The callback holds firstScreen by reference, so it must run before this function returns.
    FirstLayout first{ahead ? Screens::layoutFile(firstScreen) : std::string(), registerGameClasses};
    return runWindow(sdl, first, [&firstScreen, ahead](Engine& engine, LayoutAhead& firstLayout) {
        return ahead ? setUpGame(engine, firstScreen, firstLayout.take()) : setUpGame(engine, firstScreen);
    });
}

}  // namespace
}  // namespace chitayka

int main(int argc, char** argv)
{
    using namespace chitayka;
    // The start that --first-frame-report counts from.
    const auto startedAt = std::chrono::steady_clock::now();
    std::string error;
    std::optional<AppOptions> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "chitayka: %s\n", error.c_str());
        return 2;
    }
    // Help is looked at before the version, so it wins when both are given.
    if (options->help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("chitayka %s\n", CHITAYKA_VERSION);
        return 0;
    }
    // The seed is an optional rather than a number with 0 for unset, so --seed 0 counts as a real
    // choice. The clock is read either way and its value dropped when a seed was given.
    uint64_t seed = options->seed.value_or(clockSeed());
    return options->headless ? runHeadless(*options, seed) : runInWindow(*options, seed, startedAt);
}
