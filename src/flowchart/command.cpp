/*
 * Hands control from a command back to its block through ParentBlock, letting a command move the
 * block on only while it is executing and active, and names the command's place in log messages.
 */
#include "flowchart/command.h"

#include "engine/log.h"
#include "flowchart/block.h"
#include "flowchart/flowchart.h"

namespace flowchart {

void Command::Continue() { Continue(commandIndex + 1); }

void Command::Continue(int nextCommandIndex) {
    if (!executing_) return;
    // Cleared before the block moves on, so a second Continue from the same run returns at the
    // guard above.
    executing_ = false;
    Block* block = ParentBlock();
    if (block && block->IsExecuting() && block->ActiveCommandIndex() == commandIndex) block->ContinueAt(nextCommandIndex);
}

void Command::StopParentBlock() {
    if (Block* block = ParentBlock()) block->Stop();
}

std::function<void()> Command::ContinueCallback() {
    engine::Ref<Command> self(this);
    // If this was 3 and the command is in execution 4 when the callback arrives, the numbers
    // differ and nothing happens.
    int execution = executionCount_;
    return [self, execution] {
        if (self && self->executionCount_ == execution) self->Continue();
    };
}

// block_ is a raw pointer that dangles once the flowchart is destroyed, so flowchart_, which then
// reads null, decides whether it may be used.
Block* Command::ParentBlock() const { return flowchart_ ? block_ : nullptr; }

Flowchart* Command::GetFlowchart() const { return flowchart_.Get(); }

std::string Command::Describe() const {
    std::string type = GetTypeInfo() ? GetTypeInfo()->name : "command";
    Block* block = ParentBlock();
    if (!block) return type + " on \"" + name() + "\" (in no block)";
    return "flowchart \"" + name() + "\", block \"" + block->name() + "\", command " + std::to_string(commandIndex) +
           " (" + type + ")";
}

void Command::LogCommandError(const std::string& message) const {
    engine::Debug::LogError("flowchart", Describe() + ": " + message);
}

void Command::LogCommandWarning(const std::string& message) const {
    engine::Debug::LogWarning("flowchart", Describe() + ": " + message);
}

CommandInfo GetCommandInfo(const engine::TypeInfo& type) {
    CommandInfo info{type.Attribute("category"), type.Attribute("name"), type.Attribute("help")};
    if (info.name.empty()) info.name = type.name;
    return info;
}

}  // namespace flowchart
