// What the loader and the tools learn about a flowchart beyond its fields: the load checks of its
// triggers and commands, and the lines the inspector prints.
#pragma once

#include <string>
#include <vector>

#include "engine/load_context.h"

namespace flowchart {

class Flowchart;

// Triggers naming an undeclared or non-boolean variable, clicked triggers on objects without a
// click source, and each command's own checks (variables it names, blocks it calls).
void ValidateFlowchart(const Flowchart& fc, engine::LoadContext& ctx);
// Variables with their values, then each block with its trigger and its commands (indented by
// their if / else nesting) with their summaries.
std::vector<std::string> DescribeFlowchart(const Flowchart& fc);

}  // namespace flowchart
