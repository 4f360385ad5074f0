// The window's renderer is chosen before any OpenGL is loaded: software where no GPU render node
// exists or where asked for, the accelerated one otherwise, unless it turns out to be a CPU
// rasteriser.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/sdl/renderer_choice.h"
#include "sdl_test_support.h"

namespace {

using engine::sdl::ChooseRenderer;

TEST(RendererChoice, SoftwareWithoutARenderNodeOrWhenAskedAcceleratedOtherwise) {
    struct Case {
        const char* hint;
        bool renderNode;
        bool accelerated;
        const char* reason;
    } cases[] = {
        {nullptr, false, false, "software: no GPU render node"},
        {nullptr, true, true, ""},
        {"software", true, false, "software: SDL_RENDER_DRIVER=software"},
        {"opengl", false, true, ""},  // a driver asked for by name is SDL's to try
        {"", false, false, "software: no GPU render node"},
    };
    for (auto& c : cases) {
        auto choice = ChooseRenderer(c.hint, c.renderNode);
        EXPECT_EQ(choice.tryAccelerated, c.accelerated) << (c.hint ? c.hint : "(unset)") << " " << c.renderNode;
        EXPECT_EQ(choice.reason, c.reason);
    }
}

TEST(RendererChoice, ARenderNodeIsFoundAmongTheDriDevices) {
    auto dir = sdltest::TempDir("dri");
    EXPECT_FALSE(engine::sdl::HasGpuRenderNode(dir.string()));
    std::ofstream(dir / "card0");  // a display controller alone renders nothing
    EXPECT_FALSE(engine::sdl::HasGpuRenderNode(dir.string()));
    std::ofstream(dir / "renderD128");
    EXPECT_TRUE(engine::sdl::HasGpuRenderNode(dir.string()));
    EXPECT_FALSE(engine::sdl::HasGpuRenderNode((dir / "missing").string()));
}

TEST(RendererChoice, CpuRasterisersAreRecognisedByName) {
    EXPECT_TRUE(engine::sdl::IsSoftwareGl("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(engine::sdl::IsSoftwareGl("softpipe"));
    EXPECT_TRUE(engine::sdl::IsSoftwareGl("Software Rasterizer"));
    EXPECT_FALSE(engine::sdl::IsSoftwareGl("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
    EXPECT_FALSE(engine::sdl::IsSoftwareGl("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
}

}  // namespace
