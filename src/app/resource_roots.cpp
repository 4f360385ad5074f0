#include "app/resource_roots.h"

#include "engine/resources.h"

namespace app {

void AddResourceRoots(engine::Resources& resources, const std::vector<std::string>& extra) {
    for (auto& root : extra) resources.AddRoot(root);
    resources.AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");
    resources.AddRoot(std::string(LR_GENERATED_ASSETS_DIR) + "/Resources");
}

}  // namespace app
