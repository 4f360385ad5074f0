// Registers the flowchart, the command base, the general commands and Clickable.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace flowchart {

void RegisterFlowchartTypes(engine::TypeRegistry& registry);

}  // namespace flowchart
