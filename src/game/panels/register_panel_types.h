// Registers the game's UI components and the panel type enumeration.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterGameUiTypes(engine::TypeRegistry& registry);
