#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace chitayka {

// Which of SDL's renderers the window asks for.
enum class RendererRequest {
    Automatic,    // the accelerated one, unless it draws on the CPU anyway
    Software,     // SDL's software renderer
    Accelerated,  // SDL's accelerated renderer, whatever it draws with
};

// What SDL's accelerated renderer turned out to be once it started.
struct AcceleratedRenderer {
    std::string driver;            // SDL's name for it: "opengl", "opengles2", ...
    bool reportsSoftware = false;  // it says of itself that it draws in software
    std::string glRenderer;        // GL's renderer string under SDL's GL drivers; empty under others
};

struct RendererChoice {
    bool software = true;
    std::string reason;  // for the log line
};

// Whether a GL renderer string names a rasteriser that draws on the CPU: Mesa's
// llvmpipe, softpipe and swrast, or SwiftShader.
bool isSoftwareRasteriser(std::string_view glRenderer);

// Starts SDL's accelerated renderer and says what it is; nullopt when it does not start.
using TryAccelerated = std::function<std::optional<AcceleratedRenderer>()>;

// The renderer that really draws fastest. A rasteriser on the CPU behind the accelerated
// renderer draws a still screen many times slower than SDL's software renderer, which
// can also redraw and present only what changed; one that loads for a GL context alone
// costs some 70 MB. `displayHasGpu` false (a display with no path to a GPU, such as a
// virtual X server) settles it before anything of GL is loaded: `tryAccelerated` is
// then not called unless the accelerated renderer is asked for.
RendererChoice chooseRenderer(RendererRequest request, bool displayHasGpu, const TryAccelerated& tryAccelerated);

}  // namespace chitayka
