#include "flowchart/command_check.h"

#include "flowchart/flowchart.h"

namespace flowchart {

CommandCheck::CommandCheck(const Flowchart& chart, const Command& command, engine::LoadContext& ctx)
    : flowchart_(chart), command_(command), ctx_(ctx) {}

void CommandCheck::RequireVariable(const std::string& field, const std::string& name,
                                   std::initializer_list<VariableType> accepted) {
    if (name.empty()) {
        Problem(field, "no variable is named");
        return;
    }
    const Variable* v = flowchart_.FindVariable(name);
    if (!v) {
        Problem(field, "flowchart \"" + flowchart_.name() + "\" declares no variable \"" + name + "\"");
        return;
    }
    if (accepted.size() == 0) return;
    for (VariableType t : accepted)
        if (v->type() == t) return;
    std::string wanted;
    for (VariableType t : accepted) wanted += (wanted.empty() ? "" : " or ") + std::string(TypeName(t));
    Problem(field, "variable \"" + name + "\" is " + TypeName(v->type()) + "; this needs " + wanted);
}

void CommandCheck::Problem(const std::string& field, const std::string& message) {
    std::string type = command_.GetTypeInfo() ? command_.GetTypeInfo()->name : "command";
    ctx_.ErrorAt(command_.FilePlace() + "/" + engine::EscapePointerToken(field), type + ": " + message);
}

}  // namespace flowchart
