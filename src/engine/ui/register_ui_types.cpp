#include "engine/register_engine_types.h"
#include "engine/type_registry.h"

namespace engine {
void RegisterUITypes(TypeRegistry&) {}
}  // namespace engine
