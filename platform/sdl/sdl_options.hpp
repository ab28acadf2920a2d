#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/kit/frame_report.hpp"

#include "platform/sdl/renderer_choice.hpp"

namespace chitayka {

// How the game's window is set up.
struct SdlOptions {
    std::string title = "Читайка";
    int width = 1280;  // window size; the canvas takes its shape
    int height = 800;
    bool fullscreen = false;
    // Automatic: the accelerated renderer unless it turns out to draw on the CPU (see chooseRenderer).
    RendererRequest renderer = RendererRequest::Automatic;
    bool sound = true;

    // Non-empty: after `screenshotAfter` seconds of real frames, the window is saved
    // to this PNG file and the run ends.
    std::string screenshotPath;
    double screenshotAfter = 0;

    std::string dataFolder;    // the packaged files: layouts, pictures, sounds, the font
    std::string settingsPath;  // the stored settings file; a parent's recordings live beside it
    std::string microphonePath;  // non-empty: a WAV file the capture device reads instead of the microphone
    std::optional<std::uint64_t> seed;  // none: a seed from the clock

    // Measurements, each printed as one line on standard error before the run ends.
    using Report = FrameReport::Kind;
    Report report = Report::None;
    int reportFrames = 0;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
};

}  // namespace chitayka
