/*
 * Resolves a block by name at run time and again at load time, so a wrong name is reported when
 * the scene loads and, if it is still reached, logged and passed over while the story goes on.
 */
#include "flowchart/call.h"

#include "flowchart/command_check.h"
#include "flowchart/command_colors.h"
#include "flowchart/flowchart.h"

namespace flowchart {

void Call::OnEnter() {
    Flowchart* fc = targetFlowchart ? targetFlowchart.Get() : GetFlowchart();
    Block* block = fc ? fc->FindBlock(targetBlock) : nullptr;
    if (!block) {
        LogCommandError("there is no block \"" + targetBlock + "\" to call");
        Continue();
        return;
    }
    switch (callMode) {
        case CallMode::Stop:
            // Stopping first lets a block call itself to start over.
            StopParentBlock();
            block->StartExecution();
            break;
        case CallMode::Continue:
            // Started before this command continues, so the called block gets under way ahead of
            // the next command here. The result is ignored: this block goes on even if the other
            // did not start.
            block->StartExecution();
            Continue();
            break;
        case CallMode::WaitUntilFinished:
            // A block that does not start (already running) does not hold this one up.
            if (!block->StartExecution(ContinueCallback())) Continue();
            break;
    }
}

std::string Call::GetSummary() const {
    if (targetBlock.empty()) return "Error: No target block selected";
    std::string s = targetBlock;
    if (targetFlowchart) s += " in \"" + targetFlowchart->name() + "\"";
    if (callMode == CallMode::Continue) s += " (continue)";
    if (callMode == CallMode::WaitUntilFinished) s += " (wait until finished)";
    return s;
}

engine::Color Call::GetButtonColor() const { return colors::kFlow; }

void Call::Validate(CommandCheck& check) const {
    // An unset target means the flowchart handed in with the check, the counterpart of
    // GetFlowchart() in OnEnter.
    const Flowchart& fc = targetFlowchart ? *targetFlowchart : check.flowchart();
    if (targetBlock.empty()) check.Problem("targetBlock", "no block is named");
    else if (!fc.FindBlock(targetBlock))
        check.Problem("targetBlock", "flowchart \"" + fc.name() + "\" has no block \"" + targetBlock + "\"");
}

}  // namespace flowchart
