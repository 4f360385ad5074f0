// A story flowchart: typed variables and named blocks of commands on one scene object. Variables
// are set and read by name; blocks are found by name and started, or start by their triggers.
//
//     auto* story = GameObject::Find("Story")->GetComponent<flowchart::Flowchart>();
//     story->SetBooleanVariable("IsAllTrueMatch", true);   // starts blocks waiting for it
//     story->ExecuteBlock("OpenDoor");
//
// Setting a variable the flowchart does not declare (or with a value of another type) logs a
// warning and changes nothing; reading one answers the type's default with a warning.
// An inactive flowchart runs nothing: deactivating it stops its blocks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "flowchart/block.h"
#include "flowchart/block_list.h"
#include "flowchart/variable.h"

namespace engine {
class TypeRegistry;
}

namespace flowchart {

class Flowchart : public engine::MonoBehaviour {
public:
    Flowchart();
    ~Flowchart() override;

    // ---- variables ----
    const std::vector<Variable>& Variables() const { return variables_.items; }
    const Variable* FindVariable(std::string_view name) const;
    bool HasVariable(std::string_view name) const { return FindVariable(name) != nullptr; }
    // Declares a variable (in code; scene files list them in "variables"). Declaring a name
    // twice replaces its value and type.
    void AddVariable(const std::string& name, VariableValue initial);

    bool GetBooleanVariable(std::string_view name) const;
    int GetIntegerVariable(std::string_view name) const;
    float GetFloatVariable(std::string_view name) const;
    std::string GetStringVariable(std::string_view name) const;
    void SetBooleanVariable(std::string_view name, bool value);
    void SetIntegerVariable(std::string_view name, int value);
    void SetFloatVariable(std::string_view name, float value);
    void SetStringVariable(std::string_view name, const std::string& value);
    // By name, of whatever type the variable has: nothing (with a warning) when it is absent.
    std::optional<VariableValue> GetValue(std::string_view name) const;
    // Answers whether the value was set; a whole number serves for a float variable. Setting a
    // boolean from false to true starts the blocks whose trigger waits for it.
    bool SetValue(std::string_view name, const VariableValue& value);

    // ---- blocks ----
    const std::vector<std::unique_ptr<Block>>& Blocks() const { return blocks_.items; }
    Block* FindBlock(std::string_view name) const;
    // A new empty block (in code; scene files list them in "blocks").
    Block& AddBlock(const std::string& name);
    // Starts the named block; false (with a warning) when there is none or it is already running.
    bool ExecuteBlock(std::string_view name);
    // The same, for buttons and other bindings by name.
    void StartBlock(const std::string& name) { ExecuteBlock(name); }
    bool HasExecutingBlocks() const;
    void StopAllBlocks();
    // Starts every block whose trigger is this message.
    void ReceiveMessage(std::string_view message);

protected:
    // Starts the game-started blocks and listens to the click sources of clicked triggers.
    void Start() override;
    void OnDisable() override;

private:
    friend void RegisterFlowchartTypes(engine::TypeRegistry& registry);
    Variable* FindVariableToSet(std::string_view name, VariableType type);
    void StartTriggered(TriggerKind kind, std::string_view key);
    void ListenToClicks(const Block& block);

    VariableList variables_;
    BlockList blocks_;
};

// Sends a message to every active flowchart of the loaded scenes (the running one and the
// persistent one): each starts its blocks triggered by that message.
void SendFlowchartMessage(std::string_view message);

}  // namespace flowchart
