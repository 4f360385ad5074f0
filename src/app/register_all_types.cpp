#include "app/register_all_types.h"

#include "engine/type_registry.h"
#include "flowchart/register_flowchart_types.h"
#include "game/screen/screen_manager.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& registry) {
    flowchart::RegisterFlowchartTypes(registry);
    RegisterScreenTypes(registry);
}

}  // namespace app
