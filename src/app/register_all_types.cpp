#include "app/register_all_types.h"

#include "engine/type_registry.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& registry) {}

}  // namespace app
