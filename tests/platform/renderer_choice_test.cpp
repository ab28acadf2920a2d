/*
 * Checks how a renderer is chosen between SDL's accelerated one and software drawing. A table
 * pairs each request, display and accelerated renderer with the expected choice, and one loop
 * feeds every row to chooseRenderer. The accelerated renderer is passed as a callback, so the test
 * also sees whether it was started at all. A second test checks the name matching that tells CPU
 * rasterisers from GPUs.
 */
#include "platform/sdl/renderer_choice.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace chitayka {
namespace {

struct ChoiceCase {
    const char* what;
    RendererRequest request;
    bool displayHasGpu;
    std::optional<AcceleratedRenderer> accelerated;  // what SDL's accelerated renderer is; nullopt: it fails
    bool software;                                   // the choice
    bool startsAccelerated;                          // whether the accelerated renderer is started at all
};

// The software flag is false in all three, so only the last string can tell llvmpipe from the two
// GPUs.
const AcceleratedRenderer kIntel{"opengl", false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};
const AcceleratedRenderer kNvidia{"opengl", false, "NVIDIA GeForce GTX 1050/PCIe/SSE2"};
const AcceleratedRenderer kLlvmpipe{"opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)"};

// The last two columns are independent: true, true means the accelerated renderer was started and
// then turned down or failed, while true, false means software was chosen without trying it. An
// explicit request for acceleration overrides both the missing GPU and the llvmpipe name, but
// still ends in software when nothing starts.
const ChoiceCase kCases[] = {
    {"a GPU's GL driver", RendererRequest::Automatic, true, kIntel, false, true},
    {"another GPU's GL driver", RendererRequest::Automatic, true, kNvidia, false, true},
    {"Mesa's llvmpipe", RendererRequest::Automatic, true, kLlvmpipe, true, true},
    {"Mesa's softpipe", RendererRequest::Automatic, true, AcceleratedRenderer{"opengl", false, "softpipe"}, true, true},
    {"Mesa's swrast, under GLES",
     RendererRequest::Automatic, true, AcceleratedRenderer{"opengles2", false, "Software Rasterizer (swrast)"}, true, true},
    {"SwiftShader",
     RendererRequest::Automatic, true, AcceleratedRenderer{"opengles2", false, "Google SwiftShader"}, true, true},
    {"a renderer that says it draws in software",
     RendererRequest::Automatic, true, AcceleratedRenderer{"direct3d", true, ""}, true, true},
    {"a GPU renderer that is not GL", RendererRequest::Automatic, true, AcceleratedRenderer{"metal", false, ""}, false, true},
    {"no accelerated renderer starts", RendererRequest::Automatic, true, std::nullopt, true, true},
    {"a display without a GPU never loads GL", RendererRequest::Automatic, false, kIntel, true, false},
    {"software asked for", RendererRequest::Software, true, kIntel, true, false},
    {"accelerated asked for, on llvmpipe", RendererRequest::Accelerated, true, kLlvmpipe, false, true},
    {"accelerated asked for, on a display without a GPU", RendererRequest::Accelerated, false, kLlvmpipe, false, true},
    {"accelerated asked for, and none starts", RendererRequest::Accelerated, true, std::nullopt, true, true},
};

TEST(RendererChoice, PicksTheRendererThatDrawsFastest)
{
    for (const ChoiceCase& c : kCases) {
        bool started = false;
        // Returning nullopt from the callback plays the part of an accelerated renderer that fails
        // to start.
        RendererChoice choice = chooseRenderer(c.request, c.displayHasGpu, [&] {
            started = true;
            return c.accelerated;
        });
        EXPECT_EQ(choice.software, c.software) << c.what << ": " << choice.reason;
        EXPECT_EQ(started, c.startsAccelerated) << c.what;
        EXPECT_FALSE(choice.reason.empty()) << c.what;
    }
}

TEST(RendererChoice, KnowsTheRasterisersThatDrawOnTheCpu)
{
    // The upper-case spelling is here because the match must not depend on case.
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "LLVMPIPE", "softpipe", "Software Rasterizer (swrast)",
                             "Google SwiftShader", "SwiftShader Device (Subzero)"})
        EXPECT_TRUE(isSoftwareRasteriser(name)) << name;
    // The Radeon name contains "LLVM 15.0.6" though it is a GPU, so matching on "llvm" alone would
    // be too wide; it takes "llvmpipe".
    for (const char* name : {"", "Mesa Intel(R) Xe Graphics (TGL GT2)", "AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)",
                             "virgl (Mesa)", "Mali-G52"})
        EXPECT_FALSE(isSoftwareRasteriser(name)) << name;
}

}  // namespace
}  // namespace chitayka
