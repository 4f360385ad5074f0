/*
 * Runs a block's commands in order through a single loop. StartExecution enters ContinueAt at
 * index 0, and the loop goes on for as long as another index has been requested by the time
 * OnEnter returns; otherwise the block waits for a later ContinueAt. Running past the last command
 * and Stop both end in Finish, which resets the state and then calls the callback.
 */
#include "flowchart/block.h"

#include "engine/log.h"
#include "flowchart/flowchart.h"

namespace flowchart {

std::string BlockTrigger::Describe() const {
    switch (kind) {
        case TriggerKind::None: return "no trigger";
        case TriggerKind::GameStarted: return "game started";
        case TriggerKind::Clicked: return "clicked \"" + (target ? target->name() : std::string("(missing)")) + "\"";
        case TriggerKind::VariableTrue: return variable + " becomes true";
        case TriggerKind::Message: return "message \"" + message + "\"";
    }
    return "?";
}

Block::Block(Flowchart& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

engine::GameObject* Block::Host() const { return owner_.gameObject(); }

Command* Block::CommandAt(int index) const {
    if (index < 0 || index >= CommandCount()) return nullptr;
    return commands_[static_cast<size_t>(index)].Get();
}

void Block::AddCommand(Command& command) {
    if (command.gameObject() != owner_.gameObject())
        Warn("command " + command.Describe() + " is not on the flowchart's object");
    command.flowchart_ = &owner_;
    command.block_ = this;
    // Taken before the append, so it equals the command's position in the list: the first gets 0.
    command.commandIndex = CommandCount();
    commands_.emplace_back(&command);
}

bool Block::StartExecution(std::function<void()> onFinished) {
    if (executing_) {
        Warn("is already executing; it is not started again");
        return false;
    }
    if (!owner_.isActiveAndEnabled()) {
        Warn("cannot start: its flowchart is inactive");
        return false;
    }
    // Must be set before ContinueAt, whose loop runs only while it is true. An empty block has
    // already finished when this returns true.
    executing_ = true;
    onFinished_ = std::move(onFinished);
    ContinueAt(0);
    return true;
}

void Block::ContinueAt(int index) {
    nextIndex_ = index;
    hasNext_ = true;
    // A call from inside a running OnEnter stops here; the outer loop picks up nextIndex_ once
    // OnEnter returns.
    if (stepping_) return;
    stepping_ = true;
    while (hasNext_ && executing_ && owner_.IsAlive()) {
        // Cleared before the command runs, so the loop repeats only if a new index is requested.
        hasNext_ = false;
        int i = nextIndex_;
        // In a block of 3 commands, continuing at 3 or at -1 ends the run.
        if (i < 0 || i >= CommandCount()) {
            Finish();  // its callback may start this block again: the loop then goes on
            continue;
        }
        Command* command = CommandAt(i);
        if (!command) {  // destroyed since it was listed
            nextIndex_ = i + 1;
            hasNext_ = true;
            continue;
        }
        activeIndex_ = i;
        command->executing_ = true;
        ++command->executionCount_;
        try {
            command->OnEnter();
        } catch (const std::exception& e) {
            engine::Debug::LogError("flowchart", command->Describe() + " failed: " + e.what() + "; the block stops");
            // Also calls the command's OnStopExecuting if it is still marked as executing.
            Stop();
        } catch (...) {
            engine::Debug::LogError("flowchart", command->Describe() + " failed; the block stops");
            Stop();
        }
    }
    stepping_ = false;
}

void Block::Stop() {
    if (!executing_) return;
    if (Command* active = CommandAt(activeIndex_); active && active->executing_) {
        // Cleared first, so a Stop from inside OnStopExecuting does not call it again.
        active->executing_ = false;
        active->OnStopExecuting();
    }
    Finish();
}

void Block::Finish() {
    executing_ = false;
    hasNext_ = false;
    activeIndex_ = -1;
    // The callback is moved out and the state reset before the call, because the callback may
    // start this block again and store a new onFinished_.
    auto done = std::move(onFinished_);
    onFinished_ = nullptr;
    if (done) done();
}

void Block::Warn(const std::string& message) const {
    engine::Debug::LogWarning("flowchart", "block \"" + name_ + "\" of flowchart \"" + owner_.name() + "\" " + message);
}

}  // namespace flowchart
