/*
 * Turns faults in a command's configuration into load errors and warnings, pairing each message,
 * prefixed with flowchart and command type, with the JSON pointer of the field at fault.
 */
#include "flowchart/command_check.h"

#include "flowchart/flowchart.h"

namespace flowchart {

// Keeps references only, so the chart, the command and the load context must outlive the check.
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
    // The variable is known to exist by now; an empty list puts no demand on its type.
    if (accepted.size() == 0) return;
    for (VariableType t : accepted)
        if (v->type() == t) return;
    std::string wanted;
    for (VariableType t : accepted) wanted += (wanted.empty() ? "" : " or ") + std::string(TypeName(t));
    Problem(field, "variable \"" + name + "\" is " + TypeName(v->type()) + "; this needs " + wanted);
}

// "\"Story\" ChangeSprite: no sprite ...": the flowchart's object and the command.
std::string CommandCheck::Describe(const std::string& message) const {
    std::string type = command_.GetTypeInfo() ? command_.GetTypeInfo()->name : "command";
    return "\"" + flowchart_.name() + "\" " + type + ": " + message;
}

std::string CommandCheck::Place(const std::string& field) const {
    // With FilePlace() "/a/2" and field "variable" this gives "/a/2/variable". Escaping keeps a
    // slash inside a field name from reading as another level.
    return command_.FilePlace() + "/" + engine::EscapePointerToken(field);
}

void CommandCheck::Problem(const std::string& field, const std::string& message) {
    ctx_.ErrorAt(Place(field), Describe(message));
}

void CommandCheck::Warning(const std::string& field, const std::string& message) {
    ctx_.WarningAt(Place(field), Describe(message));
}

}  // namespace flowchart
