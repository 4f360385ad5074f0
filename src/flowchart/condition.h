// Branching on variables: If, ElseIf, Else and End. An If compares a variable with a constant;
// when it holds, the commands after it run up to its next ElseIf, Else or End, and the block then
// goes on after the End. When it does not, the first ElseIf whose comparison holds runs its
// commands, or else the Else its commands. Ifs nest.
//     {"type": "If", "variable": "Tries", "compare": ">=", "value": 3}
#pragma once

#include <string>

#include "flowchart/command.h"
#include "flowchart/variable.h"

namespace flowchart {

enum class CompareOperator { Equals, NotEquals, LessThan, GreaterThan, LessThanOrEquals, GreaterThanOrEquals };
const char* OperatorSymbol(CompareOperator op);

// The comparison shared by If and ElseIf.
class VariableCondition : public Command {
public:
    std::string variable;
    CompareOperator compare = CompareOperator::Equals;
    Literal value;

    // Compares by the variable's type: numbers as numbers, strings by their characters, false
    // before true. A missing variable or a constant of another kind does not hold (an error).
    bool Evaluate() const;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
    void Validate(CommandCheck& check) const override;
};

class If : public VariableCondition {
public:
    void OnEnter() override;
    Nesting GetNesting() const override { return Nesting::Opens; }
};

class ElseIf : public VariableCondition {
public:
    // Reached after the branch above it ran: the block goes on after the End.
    void OnEnter() override;
    Nesting GetNesting() const override { return Nesting::Branches; }
};

class Else : public Command {
public:
    // Reached after the branch above it ran: the block goes on after the End.
    void OnEnter() override;
    Nesting GetNesting() const override { return Nesting::Branches; }
    engine::Color GetButtonColor() const override;
};

class End : public Command {
public:
    void OnEnter() override { Continue(); }
    Nesting GetNesting() const override { return Nesting::Closes; }
    engine::Color GetButtonColor() const override;
};

}  // namespace flowchart
