#include "app/resource_roots.h"

#ifndef __ANDROID__
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/resources.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The folder of the file that holds the game's code: the program's, or that of the game's shared
// library when a Java host loaded it (the JVM's own folder says nothing of the game). Read from
// the system rather than through SDL, so that the tools sharing this file (the room solver) link
// without the desktop libraries.
fs::path ProgramFolder() {
#ifndef __ANDROID__
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&ProgramFolder), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) &&
        map && map->l_name && map->l_name[0] == '/')  // the main program's entry has no name
        return fs::path(map->l_name).parent_path();
#endif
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

std::vector<std::string> ResourceRoots(const std::vector<std::string>& extra) {
    std::vector<std::string> roots = extra;
#ifdef __ANDROID__
    roots.push_back("");  // relative paths: SDL reads them from the package's assets
#else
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
#endif
    return roots;
}

void AddResourceRoots(engine::Resources& resources, const std::vector<std::string>& extra) {
    for (const std::string& root : ResourceRoots(extra)) resources.AddRoot(root);
}

}  // namespace app
