// The base of every story command. A command is a component on its flowchart's object, listed in
// one block. When the block reaches it, the block calls OnEnter(); the command then continues (the
// block goes on with the next command), stops its block, or continues later (from a routine or a
// callback). The block runs its next command only after the current one has continued.
//
// A new command:
//     class OpenDoor : public flowchart::Command {
//     public:
//         engine::Ref<engine::GameObject> door;
//         void OnEnter() override { if (door) door->SetActive(false); Continue(); }
//         std::string GetSummary() const override { return door ? door->name() : "Error: no door"; }
//     };
//     flowchart::RegisterCommand<OpenDoor>(registry, "OpenDoor", {"Scene", "Open Door", "Opens a door"})
//         .Field("door", &OpenDoor::door);
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/type_registry.h"

namespace flowchart {

class Block;
class Flowchart;
class CommandCheck;

// An 8-bit colour, as button colours are written.
constexpr engine::Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

class Command : public engine::MonoBehaviour {
public:
    // Where a command stands in if / else nesting.
    enum class Nesting { None, Opens, Branches, Closes };

    // The block has reached this command.
    virtual void OnEnter() = 0;
    // The one-line summary shown beside the command in the editor and the inspector.
    virtual std::string GetSummary() const { return {}; }
    virtual engine::Color GetButtonColor() const { return engine::Color::white(); }
    virtual Nesting GetNesting() const { return Nesting::None; }
    // Checks of the command's configuration against its flowchart, run when a scene file loads
    // (variables it names, blocks it calls).
    virtual void Validate(CommandCheck& check) const {}

    // Goes on with the next command, or with the command at `nextCommandIndex` (past the end:
    // the block finishes). Ignored unless this command is executing.
    void Continue();
    void Continue(int nextCommandIndex);
    // Ends the block here: none of the commands after this one run.
    void StopParentBlock();
    // A function that continues this command later, if it is still in the same execution by then
    // (for callbacks that may arrive after the block was stopped or restarted).
    std::function<void()> ContinueCallback();

    bool IsExecuting() const { return executing_; }
    // The block and flowchart this command belongs to; null when it is in none (or its
    // flowchart has been destroyed).
    Block* ParentBlock() const;
    Flowchart* GetFlowchart() const;
    // Position in the block.
    int commandIndex = -1;
    // Where the command was read in its scene file (a JSON pointer), for load checks.
    const std::string& FilePlace() const { return filePlace_; }
    // "flowchart "Story", block "Start", command 2 (Wait)", for messages.
    std::string Describe() const;

protected:
    // The block was stopped while this command was executing. By default the command's routines
    // (a wait, a delayed call) end with it.
    virtual void OnStopExecuting() { StopAllCoroutines(); }
    void LogCommandError(const std::string& message) const;
    void LogCommandWarning(const std::string& message) const;

private:
    friend class Block;
    friend struct BlockList;
    engine::Ref<Flowchart> flowchart_;
    Block* block_ = nullptr;  // owned by flowchart_, valid while it lives
    bool executing_ = false;
    int executionCount_ = 0;
    std::string filePlace_;
};

// A command type's place in the add-command menu.
struct CommandInfo {
    std::string category;
    std::string name;  // display name
    std::string help;
};

// The menu registration of a registered command type (display name: the type name when unset).
CommandInfo GetCommandInfo(const engine::TypeInfo& type);

// Registers a command type under its type name (used in scene files) with its menu entry; add
// its editor fields to the builder answered. `Base` is the registered command type it derives
// from, when that is not Command itself.
template <class T, class Base = Command>
engine::TypeBuilder<T> RegisterCommand(engine::TypeRegistry& registry, const std::string& typeName,
                                       const CommandInfo& info) {
    static_assert(std::is_base_of_v<Command, T>, "story commands derive from flowchart::Command");
    auto builder = registry.Register<T, Base>(typeName);
    builder.Attribute("category", info.category).Attribute("name", info.name).Attribute("help", info.help);
    return builder;
}

}  // namespace flowchart
