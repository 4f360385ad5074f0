// Registers the panels of the panel stack and the panel type enumeration.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterPanelTypes(engine::TypeRegistry& registry);
