#pragma once

namespace engine {
class TypeRegistry;
}

// The room ambience component.
void RegisterSoundTypes(engine::TypeRegistry& registry);
