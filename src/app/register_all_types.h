#pragma once

namespace engine {
class TypeRegistry;
}

namespace app {
// Every component type of the program beyond the engine's own, in one place.
void RegisterAllTypes(engine::TypeRegistry& registry);
}  // namespace app
