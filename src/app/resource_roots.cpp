#include "app/resource_roots.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/resources.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The running program's folder, read from the system rather than through SDL, so that the tools
// sharing this file (the room solver) link without the desktop libraries.
fs::path ProgramFolder() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : program.parent_path();
}

bool IsInside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    const fs::path f = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    auto [fEnd, pAt] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    return fEnd == f.end();
}

}  // namespace

void AddResourceRoots(engine::Resources& resources, const std::vector<std::string>& extra) {
    for (auto& root : extra) resources.AddRoot(root);
    const fs::path program = ProgramFolder();
    const fs::path installed = (program / kInstalledResources).lexically_normal();
    if (fs::is_directory(installed)) {
        resources.AddRoot(installed.string());
    } else if (IsInside(program, LR_BUILD_DIR)) {
        resources.AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");
        resources.AddRoot(std::string(LR_BUILD_DIR) + "/assets/Resources");
    } else {
        throw std::runtime_error("the game's assets are missing: there is no folder " + installed.string());
    }
}

}  // namespace app
