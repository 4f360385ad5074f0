// The pattern lock's and the turn lock's component types and enumerations, for scene files and
// calls by name.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterPatternLockTypes(engine::TypeRegistry& registry);
