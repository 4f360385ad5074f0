/*
 * Chooses which commands of an if run by moving the block's position. An If that fails walks its
 * own branches and evaluates the ElseIfs itself, so the block lands directly behind the branch
 * that holds. When the block itself reaches an ElseIf or Else, the branch above has run, so both
 * jump past the End without evaluating anything. A comparison that cannot be made counts as not
 * holding, and the walk moves on to the next branch.
 */
#include "flowchart/condition.h"

#include <compare>

#include "flowchart/block.h"
#include "flowchart/branching.h"
#include "flowchart/command_check.h"
#include "flowchart/command_colors.h"
#include "flowchart/flowchart.h"

namespace flowchart {
namespace {

constexpr engine::Color kFlowColor = colors::kFlow;

// Taking partial_ordering lets one function serve numbers, booleans and strings. A NaN compares as
// unordered, and then only NotEquals holds.
bool Holds(CompareOperator op, std::partial_ordering order) {
    switch (op) {
        case CompareOperator::Equals: return order == 0;
        case CompareOperator::NotEquals: return order != 0;
        case CompareOperator::LessThan: return order < 0;
        case CompareOperator::GreaterThan: return order > 0;
        case CompareOperator::LessThanOrEquals: return order <= 0;
        case CompareOperator::GreaterThanOrEquals: return order >= 0;
    }
    return false;
}

bool IsNumber(VariableType t) { return t == VariableType::Integer || t == VariableType::Float; }

double AsNumber(const VariableValue& v) {
    // A double represents each int and float exactly, so 16777217 stays greater than 16777216.0f;
    // compared as floats the two would be equal.
    return TypeOf(v) == VariableType::Integer ? std::get<int>(v) : static_cast<double>(std::get<float>(v));
}

// The block goes on after the End of this branch, or finishes when there is none.
void SkipToEnd(Command& branch) {
    Block* block = branch.ParentBlock();
    if (!block) return;
    int end = MatchingEnd(*block, branch.commandIndex);
    branch.Continue(end >= 0 ? end + 1 : block->CommandCount());
}

}  // namespace

const char* OperatorSymbol(CompareOperator op) {
    switch (op) {
        case CompareOperator::Equals: return "==";
        case CompareOperator::NotEquals: return "!=";
        case CompareOperator::LessThan: return "<";
        case CompareOperator::GreaterThan: return ">";
        case CompareOperator::LessThanOrEquals: return "<=";
        case CompareOperator::GreaterThanOrEquals: return ">=";
    }
    return "?";
}

bool VariableCondition::Evaluate() const {
    Flowchart* fc = GetFlowchart();
    const Variable* v = fc ? fc->FindVariable(variable) : nullptr;
    // This applies to NotEquals too: a missing variable does not count as different.
    if (!v) {
        LogCommandError("the flowchart has no variable \"" + variable + "\"; the condition does not hold");
        return false;
    }
    VariableType a = v->type(), b = TypeOf(value.value);
    // Tested before the type mismatch below, since an Integer and a Float differ in type yet can
    // be compared.
    if (IsNumber(a) && IsNumber(b)) return Holds(compare, AsNumber(v->value) <=> AsNumber(value.value));
    if (a != b) {
        LogCommandError(std::string("compares ") + TypeName(a) + " variable \"" + variable + "\" with a " + TypeName(b) +
                        "; the condition does not hold");
        return false;
    }
    if (a == VariableType::Boolean)
        return Holds(compare, std::get<bool>(v->value) <=> std::get<bool>(value.value));
    return Holds(compare, std::get<std::string>(v->value) <=> std::get<std::string>(value.value));
}

std::string VariableCondition::GetSummary() const {
    if (variable.empty()) return "Error: No variable selected";
    return variable + " " + OperatorSymbol(compare) + " " + ToDisplayString(value.value);
}

engine::Color VariableCondition::GetButtonColor() const { return kFlowColor; }

void VariableCondition::Validate(CommandCheck& check) const {
    VariableType literal = TypeOf(value.value);
    // Mirrors Evaluate, which compares across the two number types but needs an exact match for
    // the others.
    if (IsNumber(literal)) check.RequireVariable("variable", variable, {VariableType::Integer, VariableType::Float});
    else check.RequireVariable("variable", variable, {literal});
}

void If::OnEnter() {
    if (Evaluate()) {
        Continue();
        return;
    }
    Block* parent = ParentBlock();
    if (!parent) return;
    Block& block = *parent;
    // Take If 0, ElseIf 2, Else 4, End 6. When 0 fails and 2 holds, the block goes on at 3, and
    // the Else at 4 later sends it to 7. When 2 fails as well, the block goes on at 5.
    for (int i = NextBranch(block, commandIndex); i >= 0; i = NextBranch(block, i)) {
        Command* branch = block.CommandAt(i);
        if (auto* elseIf = dynamic_cast<ElseIf*>(branch); elseIf && !elseIf->Evaluate()) continue;
        Continue(i + 1);  // into the branch that holds, the Else, or past the End
        return;
    }
    // Neither a branch to take nor an End was found, so the block finishes.
    Continue(block.CommandCount());
}

void ElseIf::OnEnter() { SkipToEnd(*this); }

void Else::OnEnter() { SkipToEnd(*this); }

engine::Color Else::GetButtonColor() const { return kFlowColor; }

engine::Color End::GetButtonColor() const { return kFlowColor; }

}  // namespace flowchart
