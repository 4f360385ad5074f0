#pragma once

namespace engine {
class TypeRegistry;
// Every component type and enumeration of the engine, in one place.
void RegisterEngineTypes(TypeRegistry& registry);
// The UI's types (canvas, graphics, controls, layout, event system).
void RegisterUITypes(TypeRegistry& registry);
}  // namespace engine
