/*
 * Goes through a flowchart's blocks and commands for two uses: reporting mistakes into a load
 * context, and printing the flowchart as lines of text. Both only read the flowchart. The check
 * carries on after an error, so one load can report several, and it gives each command a
 * CommandCheck to report its own problems through. RegisterFlowchartTypes attaches both functions
 * to the Flowchart type.
 */
#include "flowchart/flowchart_checks.h"

#include "engine/click_source.h"
#include "flowchart/command_check.h"
#include "flowchart/flowchart.h"

namespace flowchart {
namespace {

// A component that is no longer alive does not count, even while it is still in the object's list.
bool HasClickSource(const engine::GameObject& go) {
    for (auto& c : go.Components())
        if (c->IsAlive() && dynamic_cast<engine::IClickSource*>(c.get())) return true;
    return false;
}

}  // namespace

void ValidateFlowchart(const Flowchart& fc, engine::LoadContext& ctx) {
    for (auto& block : fc.Blocks()) {
        const BlockTrigger& t = block->trigger;
        const std::string triggerPlace = block->FilePlace() + "/trigger";
        if (t.kind == TriggerKind::VariableTrue) {
            const Variable* v = fc.FindVariable(t.variable);
            if (!v)
                ctx.ErrorAt(triggerPlace + "/variable",
                            "flowchart \"" + fc.name() + "\" declares no variable \"" + t.variable + "\"");
            else if (v->type() != VariableType::Boolean)
                ctx.ErrorAt(triggerPlace + "/variable", "variable \"" + t.variable + "\" is " + TypeName(v->type()) +
                                                            "; a VariableTrue trigger needs a bool");
        }
        // A Clicked trigger without a target gets no error here; only a target that is set is
        // searched for a click source.
        if (t.kind == TriggerKind::Clicked && t.target && !HasClickSource(*t.target))
            ctx.ErrorAt(triggerPlace + "/target",
                        "\"" + t.target->name() + "\" has nothing that can be clicked (a Button or a Clickable)");
        for (auto& ref : block->Commands()) {
            if (!ref) continue;
            CommandCheck check(fc, *ref, ctx);
            ref->Validate(check);
        }
    }
}

std::vector<std::string> DescribeFlowchart(const Flowchart& fc) {
    std::vector<std::string> lines;
    for (auto& v : fc.Variables())
        lines.push_back(std::string("variable ") + TypeName(v.type()) + " " + v.name + " = " + ToDisplayString(v.value));
    for (auto& block : fc.Blocks()) {
        lines.push_back("block \"" + block->name() + "\" (" + block->trigger.Describe() + ")");
        int depth = 0;
        // The printed number is the command's index in the block, so an empty slot is skipped but
        // leaves a gap in the numbering.
        for (int i = 0; i < block->CommandCount(); ++i) {
            const Command* c = block->CommandAt(i);
            if (!c) continue;
            Command::Nesting nesting = c->GetNesting();
            // Branches and Closes step back before their own line is built, and Branches steps in
            // again after it. The sequence Opens, plain, Branches, plain, Closes prints at depths
            // 0, 1, 0, 1, 0. The test on depth keeps an unmatched Closes from making it negative,
            // which the cast to size_t would turn into a huge width.
            if ((nesting == Command::Nesting::Branches || nesting == Command::Nesting::Closes) && depth > 0) --depth;
            std::string summary = c->GetSummary();
            lines.push_back("  " + std::string(static_cast<size_t>(depth) * 2, ' ') + std::to_string(i) + ". " +
                            (c->GetTypeInfo() ? c->GetTypeInfo()->name : std::string("?")) +
                            (summary.empty() ? "" : ": " + summary));
            if (nesting == Command::Nesting::Opens || nesting == Command::Nesting::Branches) ++depth;
        }
    }
    return lines;
}

}  // namespace flowchart
