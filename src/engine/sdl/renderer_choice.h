// Which renderer the window gets, decided before any OpenGL library is loaded: on a machine
// without a GPU, making a GL context only to find Mesa's CPU rasteriser behind it costs about
// 100 ms and keeps LLVM mapped for the whole run, while SDL's own software renderer draws the
// game's frames several times cheaper.
#pragma once

#include <string>

namespace engine::sdl {

struct RendererChoice {
    bool tryAccelerated = false;
    std::string reason;  // logged on the "render" channel when the software renderer is chosen
};

// Whether `devDri` holds a DRI render node (renderD128 ...), which every GPU driver provides.
bool HasGpuRenderNode(const std::string& devDri = "/dev/dri");

// `driverHint` is SDL_HINT_RENDER_DRIVER (null when unset): "software" forces the software
// renderer, any other driver name is left to SDL.
RendererChoice ChooseRenderer(const char* driverHint, bool gpuRenderNode);

// Whether a GL renderer string names a CPU rasteriser (llvmpipe, softpipe, swrast ...).
bool IsSoftwareGl(const std::string& glRenderer);

}  // namespace engine::sdl
