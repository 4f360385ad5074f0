#include "app/resource_roots.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/resources.h"

namespace app {
namespace {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return fs::current_path();
    fs::path folder = base;
    SDL_free(base);
    return folder;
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

std::vector<std::string> ResourceRoots(const std::vector<std::string>& extra) {
    std::vector<std::string> roots = extra;
    const fs::path program = ProgramFolder();
    const fs::path installed = (program / kInstalledResources).lexically_normal();
    if (fs::is_directory(installed)) {
        roots.push_back(installed.string());
    } else if (IsInside(program, LR_BUILD_DIR)) {
        roots.push_back(std::string(LR_ASSETS_DIR) + "/Resources");
        roots.push_back(std::string(LR_BUILD_DIR) + "/assets/Resources");
    } else {
        throw std::runtime_error("the game's assets are missing: there is no folder " + installed.string());
    }
    return roots;
}

void AddResourceRoots(engine::Resources& resources, const std::vector<std::string>& extra) {
    for (const std::string& root : ResourceRoots(extra)) resources.AddRoot(root);
}

}  // namespace app
