#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdl/renderer_choice.hpp"

namespace chitayka {

// What the command line asks for.
struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<uint64_t> seed;
    std::string settingsPath;  // empty: the user's data folder (window) or memory only (headless)
    std::string scriptPath;    // "-" is standard input
    std::string screen;        // the first screen; empty: the menu
    std::string dataFolder;
    std::string microphonePath;  // non-empty: the capture device reads this WAV file
    int width = 1280;
    int height = 800;
    bool fullscreen = false;
    RendererRequest renderer = RendererRequest::Automatic;
    std::string screenshotPath;
    float screenshotAfter = 0;
    // Measurements of the window, printed on standard error.
    bool firstFrameReport = false;
    int frames = 0;  // non-zero: draw this many frames, report their times, exit
};

// Parses argv; on a mistake returns nullopt and sets `error`.
std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error);

// What --help prints: how to call the game, each flag with its words, and the
// commands and events of a scripted run.
std::string helpText();

}  // namespace chitayka
