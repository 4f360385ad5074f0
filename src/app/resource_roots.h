#pragma once

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace app {
// The built-in asset folders (the source tree's assets and the build's generated sheets), after
// any extra folders given on the command line.
void AddResourceRoots(engine::Resources& resources, const std::vector<std::string>& extra);
}  // namespace app
