// A named list of commands in a flowchart, run one after another, with an optional trigger.
// Blocks belong to their flowchart; their commands are components on the flowchart's object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "flowchart/block_trigger.h"
#include "flowchart/command.h"

namespace flowchart {

class Flowchart;

class Block {
public:
    Block(Flowchart& owner, std::string name);
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    const std::string& name() const { return name_; }
    Flowchart& GetFlowchart() const { return owner_; }
    BlockTrigger trigger;

    const std::vector<engine::Ref<Command>>& Commands() const { return commands_; }
    int CommandCount() const { return static_cast<int>(commands_.size()); }
    // Null past the end or where the command has been destroyed.
    Command* CommandAt(int index) const;
    // Appends a command, which must be a component of the flowchart's object.
    void AddCommand(Command& command);
    // Creates a command of type T on the flowchart's object and appends it.
    template <class T>
    T& Add();

    // Runs the commands from the first. A block that is already executing is not started again
    // (a warning is logged), nor is one whose flowchart is inactive; both answer false.
    // `onFinished` runs once when this execution ends, finished or stopped.
    bool StartExecution(std::function<void()> onFinished = {});
    // Ends the execution at the current command.
    void Stop();
    bool IsExecuting() const { return executing_; }
    // The command being executed, -1 when idle.
    int ActiveCommandIndex() const { return activeIndex_; }

    // Where the block was read in its scene file (a JSON pointer), for load checks.
    const std::string& FilePlace() const { return filePlace_; }

private:
    friend class Command;
    friend struct BlockList;
    // Runs commands from `index` until one has not continued by the time its OnEnter returns.
    // Continuing from inside OnEnter only records the next index, so a long block runs in a loop
    // rather than deeper and deeper calls.
    void ContinueAt(int index);
    void Finish();
    void Warn(const std::string& message) const;
    engine::GameObject* Host() const;  // the flowchart's object

    Flowchart& owner_;
    std::string name_;
    std::vector<engine::Ref<Command>> commands_;
    std::function<void()> onFinished_;
    bool executing_ = false;
    bool stepping_ = false;
    bool hasNext_ = false;
    int nextIndex_ = 0;
    int activeIndex_ = -1;
    std::string filePlace_;
};

template <class T>
T& Block::Add() {
    static_assert(std::is_base_of_v<Command, T>, "blocks hold commands");
    T* command = Host()->template AddComponent<T>();
    AddCommand(*command);
    return *command;
}

}  // namespace flowchart
