// The inventory's component types and the item kinds, for scene files and calls by name.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterInventoryTypes(engine::TypeRegistry& registry);
