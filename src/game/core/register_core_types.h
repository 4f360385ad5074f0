// Registers the game root's components (GameFacade, the level events).
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterCoreTypes(engine::TypeRegistry& registry);
