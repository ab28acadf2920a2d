/*
 * Chooses between software and accelerated drawing and puts the reason into words. What the
 * request and the display can settle is settled without starting an accelerated renderer; only
 * then is one tried and judged by what it reports of itself.
 */
#include "platform/sdl/renderer_choice.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace chitayka {

namespace {

std::string lowered(std::string_view text)
{
    std::string out(text);
    // Taken as unsigned char because std::tolower is undefined for most negative values, which a
    // plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string described(const AcceleratedRenderer& renderer)
{
    return renderer.glRenderer.empty() ? renderer.driver : renderer.driver + " on " + renderer.glRenderer;
}

}  // namespace

bool isSoftwareRasteriser(std::string_view glRenderer)
{
    // Kept in lower case, to match the lowered name they are searched in.
    static constexpr std::array<std::string_view, 4> kNames{"llvmpipe", "softpipe", "swrast", "swiftshader"};
    std::string name = lowered(glRenderer);
    return std::any_of(kNames.begin(), kNames.end(),
                       [&name](std::string_view known) { return name.find(known) != std::string::npos; });
}

RendererChoice chooseRenderer(RendererRequest request, bool displayHasGpu, const TryAccelerated& tryAccelerated)
{
    if (request == RendererRequest::Software) return {true, "software, as asked"};
    if (request == RendererRequest::Automatic && !displayHasGpu)
        return {true, "software: the display has no GPU to draw with, so GL would draw on the CPU"};
    std::optional<AcceleratedRenderer> accelerated = tryAccelerated();
    if (!accelerated) return {true, "software: the accelerated renderer did not start"};
    // Comes before the software tests, so an explicit request keeps even a renderer that draws on
    // the CPU; only one that fails to start is turned down.
    if (request == RendererRequest::Accelerated) return {false, described(*accelerated) + ", as asked"};
    if (accelerated->reportsSoftware)
        return {true, "software: the accelerated renderer, " + described(*accelerated) + ", draws in software"};
    if (isSoftwareRasteriser(accelerated->glRenderer))
        return {true, "software: the accelerated renderer, " + described(*accelerated) + ", draws on the CPU"};
    return {false, described(*accelerated)};
}

}  // namespace chitayka
