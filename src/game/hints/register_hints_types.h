// Registers the hint folder's components (the hint manager TipMgr).
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterHintsTypes(engine::TypeRegistry& registry);
