#include "platform/sdl/sdl_app.hpp"

#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>

#include "platform/desktop/compose_cache.hpp"
#include "platform/desktop/data_folder.hpp"
#include "platform/desktop/file_settings_store.hpp"
#include "platform/desktop/sqlite_play_record_store.hpp"
#include "platform/desktop/file_voice_store.hpp"
#include "platform/engine.hpp"
#include "platform/kit/pictures_in_sight.hpp"
#include "platform/sdl/heap_tuning.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace chitayka {

namespace {

std::uint64_t seedFromClock()
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int runWindow(const SdlOptions& options, const FirstLayout& first, const GameSetUp& setUp)
{
    shareOneHeapAmongThreads();  // before the record's writer starts
    try {
        // The first screen's layout is read and built while SDL starts and opens the window,
        // then the pictures it shows first are decoded. Its templates read through `files`,
        // made first so that it goes last. SDL_image, which sets itself up on first use, is
        // set up here, before that thread uses it and the backend starts it again.
        DataFolder files(options.dataFolder);
        DecodedPictures firstPictures;
        IMG_Init(IMG_INIT_PNG);
        LayoutAhead firstLayout(files, first.file, first.teachClasses, [&files, &firstPictures](const LoadedLayout& layout) {
            firstPictures = decodePictures(picturesInSight(layout.roots), [&files](const std::string& file) {
                return files.read(file);
            });
            SDL_TLSCleanup();  // the thread ends here, and SDL keeps things for every thread that used it
        });
        // The record of play opens and checks its database on a thread of its own while
        // SDL starts: a year of records would otherwise hold up the first frame.
        SqlitePlayRecordStore records(recordsPathBeside(options.settingsPath),
                                      [](const std::string& line) { std::clog << line << '\n'; },
                                      SqlitePlayRecordStore::Opening::InBackground);
        // Before SDL opens the input method, which reads the compose table.
        useComposeCacheIn(std::filesystem::path(options.settingsPath).parent_path().string());
        SdlBackend backend(options);
        FileSettingsStore settings(options.settingsPath);
        Engine engine(backend, settings, options.seed.value_or(seedFromClock()));
        engine.usePlayRecords(records);
        FileVoiceStore voice(voiceFolderBeside(options.settingsPath));
        engine.useVoiceStore(voice);
        if (!setUp(engine, firstLayout)) {
            std::fprintf(stderr, "chitayka: the first screen could not be loaded\n");
            return 2;
        }
        firstLayout.join();
        backend.adoptDecodedPictures(std::move(firstPictures));
        return backend.run(engine);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "chitayka: %s\n", error.what());
        return 1;
    }
}

}  // namespace chitayka
