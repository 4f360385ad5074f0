/*
 * Changes one variable of the command's own flowchart, looked up by name each time the command
 * runs. OnEnter reads the current value, works out the new one and stores it through the
 * flowchart's SetValue; a step that cannot be done is logged and the block continues. Validate
 * applies matching type rules at load, so the two switches must be kept in step.
 */
#include "flowchart/set_variable.h"

#include "flowchart/command_check.h"
#include "flowchart/command_colors.h"
#include "flowchart/flowchart.h"

namespace flowchart {

void SetVariable::OnEnter() {
    Flowchart* fc = GetFlowchart();
    const Variable* v = fc ? fc->FindVariable(variable) : nullptr;
    switch (operation) {
        case SetOperation::Set:
            // The literal is handed over unconverted, so a whole number meant for a float variable
            // arrives at SetValue as an int.
            if (fc) fc->SetValue(variable, value.value);
            break;
        // The variable's type decides the result type: a float at 0.5 plus the whole number 1
        // stores 1.5, while an int plus 1.5 is refused rather than rounded.
        case SetOperation::Add: {
            VariableType by = TypeOf(value.value);
            // A variable is found only through a flowchart, so once v is known to be set, the
            // branches below can use fc without testing it.
            if (!v) LogCommandError("the flowchart has no variable \"" + variable + "\"");
            else if (v->type() == VariableType::Integer && by == VariableType::Integer)
                fc->SetValue(variable, std::get<int>(v->value) + std::get<int>(value.value));
            else if (v->type() == VariableType::Float && (by == VariableType::Integer || by == VariableType::Float))
                fc->SetValue(variable, std::get<float>(v->value) +
                                           (by == VariableType::Integer ? static_cast<float>(std::get<int>(value.value))
                                                                        : std::get<float>(value.value)));
            else LogCommandError("cannot add " + ToDisplayString(value.value) + " to " + TypeName(v->type()) + " \"" + variable + "\"");
            break;
        }
        case SetOperation::Toggle:
            // A missing flowchart, a missing variable and one of another type all end in this one
            // message; std::get<bool> below would throw for another type.
            if (!v || v->type() != VariableType::Boolean) LogCommandError("the flowchart has no bool variable \"" + variable + "\"");
            else fc->SetValue(variable, !std::get<bool>(v->value));
            break;
    }
    Continue();
}

std::string SetVariable::GetSummary() const {
    if (variable.empty()) return "Error: No variable selected";
    switch (operation) {
        case SetOperation::Set: return variable + " = " + ToDisplayString(value.value);
        case SetOperation::Add: return variable + " += " + ToDisplayString(value.value);
        case SetOperation::Toggle: return "toggle " + variable;
    }
    return variable;
}

engine::Color SetVariable::GetButtonColor() const { return colors::kVariable; }

void SetVariable::Validate(CommandCheck& check) const {
    VariableType literal = TypeOf(value.value);
    switch (operation) {
        case SetOperation::Set:
            // A literal 3 in JSON is read as an int even when the variable is a float, so both
            // types are accepted for it. A literal 3.0 is a float and is accepted for a float
            // variable only.
            if (literal == VariableType::Integer)
                check.RequireVariable("variable", variable, {VariableType::Integer, VariableType::Float});
            else check.RequireVariable("variable", variable, {literal});
            break;
        case SetOperation::Add:
            if (literal == VariableType::Integer)
                check.RequireVariable("variable", variable, {VariableType::Integer, VariableType::Float});
            else if (literal == VariableType::Float) check.RequireVariable("variable", variable, {VariableType::Float});
            else check.Problem("value", "Add needs a number");
            break;
        case SetOperation::Toggle: check.RequireVariable("variable", variable, {VariableType::Boolean}); break;
    }
}

}  // namespace flowchart
