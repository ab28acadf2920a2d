#include "platform/sdl/sdl_app.hpp"

#include <chrono>
#include <cstdio>
#include <exception>

#include "platform/desktop/file_settings_store.hpp"
#include "platform/desktop/sqlite_play_record_store.hpp"
#include "platform/desktop/file_voice_store.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace chitayka {

namespace {

std::uint64_t seedFromClock()
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int runWindow(const SdlOptions& options, const GameSetUp& setUp)
{
    try {
        SdlBackend backend(options);
        FileSettingsStore settings(options.settingsPath);
        SqlitePlayRecordStore records(recordsPathBeside(options.settingsPath),
                                      [&backend](const std::string& line) { backend.log(line); });
        Engine engine(backend, settings, options.seed.value_or(seedFromClock()));
        engine.usePlayRecords(records);
        FileVoiceStore voice(voiceFolderBeside(options.settingsPath));
        engine.useVoiceStore(voice);
        if (!setUp(engine)) {
            std::fprintf(stderr, "chitayka: the first screen could not be loaded\n");
            return 2;
        }
        return backend.run(engine);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "chitayka: %s\n", error.what());
        return 1;
    }
}

}  // namespace chitayka
