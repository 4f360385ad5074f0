/*
 * Decides between the accelerated and the software renderer from the driver hint and the presence
 * of a GPU node.
 */
#include "engine/sdl/renderer_choice.h"

#include <filesystem>

namespace engine::sdl {

bool HasGpuRenderNode(const std::string& devDri) {
    std::error_code ec;
    // With `ec` a missing folder gives an empty iteration instead of an exception, hence false.
    for (const auto& entry : std::filesystem::directory_iterator(devDri, ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

RendererChoice ChooseRenderer(const char* driverHint, bool gpuRenderNode) {
    const std::string hint = driverHint ? driverHint : "";
    if (hint == "software") return {false, "software: SDL_RENDER_DRIVER=software"};
    // A named driver is tried even without a render node.
    if (!hint.empty()) return {true, ""};
    if (!gpuRenderNode) return {false, "software: no GPU render node"};
    return {true, ""};
}

bool IsSoftwareGl(const std::string& glRenderer) {
    // The search is case-sensitive; an empty name matches nothing.
    return glRenderer.find("llvmpipe") != std::string::npos || glRenderer.find("softpipe") != std::string::npos ||
           glRenderer.find("Software") != std::string::npos || glRenderer.find("swrast") != std::string::npos;
}

}  // namespace engine::sdl
