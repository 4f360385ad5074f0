// Flowcharts in scene files: a story loads and plays; every kind of mistake is reported with the
// file and the JSON pointer of the place; what is written reads back the same.
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "flowchart/flowchart_checks.h"
#include "flowchart_fixture.h"

using namespace flowcharttest;
using flowchart::Flowchart;
using Strings = std::vector<std::string>;

namespace {

// Checks flowcharts against their JSON form in both directions. Stories go through the fixture
// into a scene file, and are then either loaded and played or only examined by SceneLoader::Check,
// which lists problems instead of throwing. DescribeFlowchart turns a whole flowchart into lines
// of text, which serve both as the expected picture of a story and as the means of comparing two
// flowcharts. The table of mistakes expects exactly one problem for each broken story, with its
// file, JSON pointer and message.
class FlowchartSceneFile : public FlowchartTest {};

// A bare list of objects, since WriteScene adds the surrounding array. The blocks depend on each
// other: Start raises Tries from 1 to 3, which is just enough for the If in Solved to hide the
// door. Knock names the door object in its trigger, though what can be clicked is the TestButton
// component on it.
constexpr const char* kStory = R"(
    {"name": "Door", "id": "door", "components": [{"type": "TestButton", "id": "doorButton"}]},
    {"name": "Story", "components": [{"type": "Flowchart",
        "variables": [{"name": "IsAllTrueMatch", "type": "bool", "value": false},
                      {"name": "Tries", "type": "int", "value": 1}, {"name": "Speed", "type": "float", "value": 2},
                      {"name": "Hint", "type": "string", "value": "look up"}],
        "blocks": [
            {"name": "Start", "trigger": {"type": "GameStarted"},
             "commands": [{"type": "SetVariable", "variable": "Tries", "value": 3}]},
            {"name": "Solved", "trigger": {"type": "VariableTrue", "variable": "IsAllTrueMatch"},
             "commands": [{"type": "If", "variable": "Tries", "compare": ">=", "value": 3},
                              {"type": "SetActive", "targetGameObject": {"ref": "door"}, "activeState": false},
                          {"type": "Else"},
                              {"type": "Stop"},
                          {"type": "End"}]},
            {"name": "Knock", "trigger": {"type": "Clicked", "target": {"ref": "door"}},
             "commands": [{"type": "Call", "targetBlock": "Start", "callMode": "Continue"}]}]}]})";

TEST_F(FlowchartSceneFile, AStoryLoadsAndPlays) {
    Flowchart& fc = LoadStory(kStory);
    EXPECT_EQ(fc.Variables().size(), 4u);
    EXPECT_FLOAT_EQ(fc.GetFloatVariable("Speed"), 2.0f);
    EXPECT_EQ(fc.GetStringVariable("Hint"), "look up");
    // GameStarted blocks run on the first frame. Without it Tries would still be 1, and Solved
    // would take its Else branch, stop there and leave the door active.
    Frames(1);
    EXPECT_EQ(fc.GetIntegerVariable("Tries"), 3);
    fc.SetBooleanVariable("IsAllTrueMatch", true);
    // No frame passes after the variable is set, so Solved must have run within the setter. Find
    // no longer answers the door because it is inactive.
    EXPECT_FALSE(engine::GameObject::Find("Door"));
}

TEST_F(FlowchartSceneFile, TheInspectorLinesShowTriggersNestingAndSummaries) {
    auto lines = flowchart::DescribeFlowchart(LoadStory(kStory));
    // Numbers are positions in the block's flat command list, so they run on through nested
    // commands. Only the indentation shows the nesting: the bodies of If and Else are one step
    // deeper, while Else and End stand level with their If. A whole float is printed without
    // decimals, as in Speed = 2.
    const Strings expected = {
        "variable bool IsAllTrueMatch = false",
        "variable int Tries = 1",
        "variable float Speed = 2",
        "variable string Hint = \"look up\"",
        "block \"Start\" (game started)",
        "  0. SetVariable: Tries = 3",
        "block \"Solved\" (IsAllTrueMatch becomes true)",
        "  0. If: Tries >= 3",
        "    1. SetActive: Door : inactive",
        "  2. Else",
        "    3. Stop",
        "  4. End",
        "block \"Knock\" (clicked \"Door\")",
        "  0. Call: Start (continue)",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(FlowchartSceneFile, WrittenVariablesAndBlocksReadBackTheSame) {
    // This story refers to no scene object, so what is written can be read back in a scene that
    // holds nothing but Story. The fractions 0.5, 0.25 and 2.5 are exact in binary, so rounding
    // cannot blur the comparison.
    Flowchart& fc = LoadStory(R"([{"name": "Open", "type": "bool", "value": true}, {"name": "Tries", "type": "int", "value": 2},
            {"name": "Speed", "type": "float", "value": 0.5}, {"name": "Word", "type": "string", "value": "key"}])",
                              R"([{"name": "Start", "trigger": {"type": "Message", "message": "Go"}, "commands": [
            {"type": "If", "variable": "Tries", "compare": "!=", "value": 2},
                {"type": "SetVariable", "variable": "Speed", "operation": "Add", "value": 0.25},
            {"type": "ElseIf", "variable": "Word", "value": "key"},
                {"type": "Wait", "duration": 2.5},
            {"type": "End"},
            {"type": "Call", "targetBlock": "Next", "callMode": "WaitUntilFinished"}]},
        {"name": "Next", "trigger": {"type": "VariableTrue", "variable": "Open"}, "commands": [{"type": "Stop"}]}])");
    // The field writers give only the values of their own fields. The type has to be added by
    // hand, because the loader chooses the component by it.
    nlohmann::json written = {{"type", "Flowchart"},
                              {"variables", fc.GetTypeInfo()->FindField("variables")->write(fc)},
                              {"blocks", fc.GetTypeInfo()->FindField("blocks")->write(fc)}};
    // Described before the second LoadStory, which loads the scene anew; fc is not used after
    // that.
    auto before = flowchart::DescribeFlowchart(fc);
    Flowchart& again = LoadStory(R"({"name": "Story", "components": [)" + written.dump() + "]}");
    EXPECT_EQ(flowchart::DescribeFlowchart(again), before) << written.dump(2);
}

TEST_F(FlowchartSceneFile, EachMistakeIsReportedWithFileAndPlace) {
    struct Case {
        // Only labels the failure output, so that a failing row can be found.
        const char* what;
        const char* variables;
        const char* blocks;
        const char* pointer;  // below /objects/1/components/0
        // A part of the message is enough, since it is searched for and not compared whole.
        const char* fault;
    };
    // Each row may hold one mistake only, or the count of problems in the loop fails. The pointer
    // shows which place gets the blame. Of two equal names it is the second, so /variables/1/name.
    // An If without End is blamed itself, here command 1 because a Record stands before it. A
    // value that does not suit its variable's type is reported at the command's "variable", not at
    // its "value".
    const Case cases[] = {
        {"unknown variable type", R"([{"name": "A", "type": "double"}])", "[]", "/variables/0/type",
         "unknown variable type \"double\""},
        {"variable value of another type", R"([{"name": "A", "type": "int", "value": "three"}])", "[]",
         "/variables/0/value", "the value of int variable \"A\""},
        {"variable declared twice", R"([{"name": "A", "type": "int"}, {"name": "A", "type": "bool"}])", "[]",
         "/variables/1/name", "declared twice"},
        {"if without end", R"([{"name": "A", "type": "bool"}])",
         R"([{"name": "B", "commands": [{"type": "Record"}, {"type": "If", "variable": "A", "value": true}]}])",
         "/blocks/0/commands/1", "this If has no End"},
        {"end closing nothing", "[]", R"([{"name": "B", "commands": [{"type": "End"}]}])", "/blocks/0/commands/0",
         "this End closes no If"},
        {"else-if after else", R"([{"name": "A", "type": "bool"}])",
         R"([{"name": "B", "commands": [{"type": "If", "variable": "A", "value": true}, {"type": "Else"},
             {"type": "ElseIf", "variable": "A", "value": false}, {"type": "End"}]}])",
         "/blocks/0/commands/2", "a branch after the Else"},
        {"undeclared variable", R"([{"name": "A", "type": "bool"}])",
         R"([{"name": "B", "commands": [{"type": "SetVariable", "variable": "IsAllTrueMatch", "value": true}]}])",
         "/blocks/0/commands/0/variable", "SetVariable: flowchart \"Story\" declares no variable \"IsAllTrueMatch\""},
        {"comparison with another type", R"([{"name": "A", "type": "string"}])",
         R"([{"name": "B", "commands": [{"type": "If", "variable": "A", "value": 1}, {"type": "End"}]}])",
         "/blocks/0/commands/0/variable", "variable \"A\" is string; this needs int or float"},
        {"toggling a number", R"([{"name": "A", "type": "int"}])",
         R"([{"name": "B", "commands": [{"type": "SetVariable", "variable": "A", "operation": "Toggle"}]}])",
         "/blocks/0/commands/0/variable", "this needs bool"},
        {"trigger on an undeclared variable", "[]",
         R"([{"name": "B", "trigger": {"type": "VariableTrue", "variable": "IsCanTri"}}])", "/blocks/0/trigger/variable",
         "declares no variable \"IsCanTri\""},
        {"trigger on a number", R"([{"name": "N", "type": "int"}])",
         R"([{"name": "B", "trigger": {"type": "VariableTrue", "variable": "N"}}])", "/blocks/0/trigger/variable",
         "a VariableTrue trigger needs a bool"},
        {"click on something that cannot be clicked", "[]",
         R"([{"name": "B", "trigger": {"type": "Clicked", "target": {"ref": "plain"}}}])", "/blocks/0/trigger/target",
         "\"Plain\" has nothing that can be clicked"},
        {"unknown trigger", "[]", R"([{"name": "B", "trigger": {"type": "Tapped"}}])", "/blocks/0/trigger/type",
         "unknown trigger \"Tapped\""},
        {"call of a missing block", "[]",
         R"([{"name": "B", "commands": [{"type": "Call", "targetBlock": "Ghost"}]}])", "/blocks/0/commands/0/targetBlock",
         "flowchart \"Story\" has no block \"Ghost\""},
        {"block name used twice", "[]", R"([{"name": "B"}, {"name": "B"}])", "/blocks/1/name", "used twice"},
        {"component that is no command", "[]", R"([{"name": "B", "commands": [{"type": "Clickable"}]}])",
         "/blocks/0/commands/0", "Clickable is not a story command"},
        {"unknown command", "[]", R"([{"name": "B", "commands": [{"type": "Teleport"}]}])", "/blocks/0/commands/0/type",
         "unknown component type \"Teleport\""},
        {"unknown command field", "[]", R"([{"name": "B", "commands": [{"type": "Wait", "seconds": 1}]}])",
         "/blocks/0/commands/0/seconds", "Wait has no field \"seconds\""},
    };
    for (const Case& c : cases) {
        // Plain comes first, which puts the flowchart at /objects/1/components/0, the prefix added
        // to each pointer below. It has no components, so a click trigger can refer to it and
        // still find nothing to click.
        std::string file = WriteScene(R"({"name": "Plain", "id": "plain"}, {"name": "Story", "components": [
            {"type": "Flowchart", "variables": )" + std::string(c.variables) + R"(, "blocks": )" + c.blocks + "}]}");
        auto problems = engine::SceneLoader::Check(file);
        // This has to be an ASSERT, since the lines below read problems[0]. It also checks that
        // one mistake does not draw further reports after it. A failure here ends the whole test,
        // so the remaining rows are not tried.
        ASSERT_EQ(problems.size(), 1u) << c.what << (problems.empty() ? "" : ": " + problems[0].ToString());
        EXPECT_EQ(problems[0].file, file) << c.what;
        EXPECT_EQ(problems[0].pointer, std::string("/objects/1/components/0") + c.pointer) << c.what;
        EXPECT_NE(problems[0].message.find(c.fault), std::string::npos) << c.what << ": " << problems[0].message;
    }
}

TEST_F(FlowchartSceneFile, LoadingABadStoryFailsNamingFileAndPlace) {
    // Story is the only object here, so the pointer starts with /objects/0, unlike in the table
    // above.
    WriteScene(R"({"name": "Story", "components": [{"type": "Flowchart", "variables": [],
        "blocks": [{"name": "B", "commands": [{"type": "SetVariable", "variable": "IsAllTrueMatch", "value": true}]}]}]})");
    try {
        engine_.LoadSceneNow("Test");
        // Without this, a load that throws nothing would let the test pass. FAIL records the
        // failure and returns; it does not throw, so the handler below does not swallow it.
        FAIL() << "a story naming an undeclared variable must not load";
    } catch (const engine::SceneLoadError& e) {
        // The search starts at the file name because the folder before it is temporary and differs
        // from run to run.
        EXPECT_NE(std::string(e.what()).find("Test.json: at /objects/0/components/0/blocks/0/commands/0/variable: "),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
