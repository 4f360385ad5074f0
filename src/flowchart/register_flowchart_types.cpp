/*
 * Describes the flowchart types to the engine's type registry: their names, bases, fields, help
 * texts and hooks. The name strings are also what scene files contain, as in {"type": "Wait",
 * "duration": 1.5}, so changing one breaks existing scenes, while a C++ member can be renamed
 * freely as long as its string stays. Command and VariableCondition are registered ahead of the
 * types that build on them. A new command needs an entry here with its fields.
 */
#include "flowchart/register_flowchart_types.h"

#include "engine/type_registry.h"
#include "flowchart/call.h"
#include "flowchart/clickable.h"
#include "flowchart/condition.h"
#include "flowchart/flowchart.h"
#include "flowchart/flowchart_checks.h"
#include "flowchart/play_sound.h"
#include "flowchart/send_message.h"
#include "flowchart/set_active.h"
#include "flowchart/set_variable.h"
#include "flowchart/stop.h"
#include "flowchart/wait.h"

namespace flowchart {

void RegisterFlowchartTypes(engine::TypeRegistry& r) {
    // Each name is tied to an enumerator by its number, so the enum's order in its header and this
    // table must change together.
    r.RegisterEnum<CompareOperator>("CompareOperator", {{"==", 0}, {"!=", 1}, {"<", 2}, {">", 3}, {"<=", 4}, {">=", 5}});
    // Matches the declaration order Set, Add, Toggle: "Add" in a scene file becomes 1, which is
    // SetOperation::Add.
    r.RegisterEnum<SetOperation>("SetOperation", {{"Set", 0}, {"Add", 1}, {"Toggle", 2}});
    r.RegisterEnum<CallMode>("CallMode", {{"Stop", 0}, {"Continue", 1}, {"WaitUntilFinished", 2}});

    // The registered method name differs from the member behind it: callers by name use
    // "ExecuteBlock" and reach StartBlock. Validate and Describe attach the two functions of
    // flowchart_checks.
    r.Register<Flowchart, engine::MonoBehaviour>("Flowchart")
        .Field("variables", &Flowchart::variables_, "The story's variables, set and read by name")
        .Field("blocks", &Flowchart::blocks_, "Named lists of commands, each with an optional trigger")
        .Method("ExecuteBlock", &Flowchart::StartBlock)
        .Validate(ValidateFlowchart)
        .Describe(DescribeFlowchart);
    r.Register<Command, engine::MonoBehaviour>("Command");
    r.Register<Clickable, engine::MonoBehaviour>("Clickable").Field("onClick", &Clickable::onClick);

    // If and ElseIf name this type as their base and add no fields of their own below, so the
    // three fields of a comparison are listed once, here.
    r.Register<VariableCondition, Command>("VariableCondition")
        .Field("variable", &VariableCondition::variable, "The variable to compare")
        .Field("compare", &VariableCondition::compare, "==, !=, <, >, <= or >=")
        .Field("value", &VariableCondition::value, "The constant to compare with");
    RegisterCommand<If, VariableCondition>(
        r, "If", {"Flow", "If", "Runs the commands up to the next Else If, Else or End when the comparison holds"});
    RegisterCommand<ElseIf, VariableCondition>(
        r, "ElseIf", {"Flow", "Else If", "Runs its commands when no branch above holds and its comparison does"});
    RegisterCommand<Else>(r, "Else", {"Flow", "Else", "Runs its commands when no branch above holds"});
    RegisterCommand<End>(r, "End", {"Flow", "End", "Closes an If"});
    RegisterCommand<Wait>(r, "Wait", {"Flow", "Wait", "Waits a number of seconds of game time"})
        .Field("duration", &Wait::duration, "Seconds to wait");
    // The field names must match the keys used in scene files; the last string of each field is
    // only its help text.
    RegisterCommand<Call>(r, "Call", {"Flow", "Call", "Starts another block, here or in another flowchart"})
        .Field("targetFlowchart", &Call::targetFlowchart, "The flowchart of the block (empty: this one)")
        .Field("targetBlock", &Call::targetBlock, "The block to start")
        .Field("callMode", &Call::callMode, "Stop this block, continue at once, or wait until the called block ends");
    RegisterCommand<Stop>(r, "Stop", {"Flow", "Stop", "Stops this block"});
    RegisterCommand<SendMessage>(
        r, "SendMessage", {"Flow", "Send Message", "Starts the blocks of every flowchart triggered by this message"})
        .Field("message", &SendMessage::message, "The message name");
    RegisterCommand<SetVariable>(r, "SetVariable", {"Variable", "Set Variable", "Sets, adds to or toggles a variable"})
        .Field("variable", &SetVariable::variable, "The variable to change")
        .Field("operation", &SetVariable::operation, "Set, Add (numbers) or Toggle (bools)")
        .Field("value", &SetVariable::value, "The value to set or add");
    RegisterCommand<SetActive>(r, "SetActive", {"Scene", "Set Active", "Activates or deactivates a scene object"})
        .Field("targetGameObject", &SetActive::targetGameObject, "The object to change")
        .Field("activeState", &SetActive::activeState, "Active or not");
    // The three strings in braces are the menu group, the shown title and the help text; the name
    // before them is the one scene files use.
    RegisterCommand<PlaySound>(r, "PlaySound", {"Audio", "Play Sound", "Plays a sound clip"})
        .Field("soundClip", &PlaySound::soundClip, "The clip to play");
}

}  // namespace flowchart
