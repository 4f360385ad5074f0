// Block triggers: the game starting, a click on a button or a clickable object, a boolean
// variable becoming true, a message sent to every flowchart.
#include "engine/scene.h"
#include "flowchart/clickable.h"
#include "flowchart_fixture.h"

using namespace flowcharttest;
using flowchart::Flowchart;
using Strings = std::vector<std::string>;

namespace {

// Starts blocks through each kind of trigger and reads from the journal which ones ran and in what
// order. Every triggered block holds a single Record with its own label, so one journal entry
// stands for one start. Apart from GameStarted, which waits for a frame, the effects are checked
// straight after the click, variable change or message, with no frame in between.
class Triggers : public FlowchartTest {};

// The trigger is inserted as raw JSON, so it is either a whole object or null for a block without
// one. Name and label go between quotes unescaped and must not contain quotes or backslashes.
std::string RecordBlock(const std::string& name, const std::string& trigger, const std::string& label) {
    return R"({"name": ")" + name + R"(", "trigger": )" + trigger + R"(, "commands": [{"type": "Record", "label": ")" +
           label + "\"}]}";
}

TEST_F(Triggers, GameStartedBlocksRunOnceOnTheFirstFrame) {
    LoadStory("[]", "[" + RecordBlock("Start", R"({"type": "GameStarted"})", "started") + "," +
                        RecordBlock("Other", "null", "other") + "]");
    // Loading alone starts nothing. The three frames that follow must give one entry, not three,
    // and none from the block without a trigger.
    EXPECT_TRUE(Journal().empty());
    Frames(3);
    EXPECT_EQ(Journal(), Strings{"started"});
}

TEST_F(Triggers, AClickOnAButtonOrAClickableObjectStartsItsBlock) {
    // The two targets are referred to differently: the button by the id of its component, the vase
    // by the id of its object. Both must lead to something that can be clicked.
    LoadStory(R"({"name": "Button", "components": [{"type": "TestButton", "id": "button"}]},
        {"name": "Vase", "id": "vase", "components": [{"type": "Clickable"}]},
        {"name": "Story", "components": [{"type": "Flowchart", "blocks": [)" +
              RecordBlock("OnButton", R"({"type": "Clicked", "target": {"ref": "button"}})", "button") + "," +
              RecordBlock("OnVase", R"({"type": "Clicked", "target": {"ref": "vase"}})", "vase") + "]}]}");
    Frames(1);
    EXPECT_TRUE(Journal().empty());
    engine::GameObject::Find("Button")->GetComponent<TestButton>()->onClick.Invoke();
    EXPECT_EQ(Journal(), Strings{"button"});
    engine::PointerEventData click;
    engine::GameObject::Find("Vase")->GetComponent<flowchart::Clickable>()->OnPointerClick(click);
    EXPECT_EQ(Journal(), (Strings{"button", "vase"}));
}

TEST_F(Triggers, ABooleanBecomingTrueStartsItsBlocks) {
    Flowchart& fc = LoadStory(R"([{"name": "IsCanTri", "type": "bool"}, {"name": "Other", "type": "bool"}])",
                              "[" + RecordBlock("Dropped", R"({"type": "VariableTrue", "variable": "IsCanTri"})", "dropped") +
                                  R"(, {"name": "Drop", "commands": [{"type": "SetVariable", "variable": "IsCanTri", "value": true}]}])");
    // Neither call may start the block: the first changes a variable that the trigger does not
    // name, the second sets false over false.
    fc.SetBooleanVariable("Other", true);
    fc.SetBooleanVariable("IsCanTri", false);
    EXPECT_TRUE(Journal().empty());
    fc.SetBooleanVariable("IsCanTri", true);
    EXPECT_EQ(Journal(), Strings{"dropped"});
    fc.SetBooleanVariable("IsCanTri", true);  // already true: no change, no start
    EXPECT_EQ(Journal(), Strings{"dropped"});
    // Back to false first, since Drop would otherwise set true over true, which is no change and
    // starts nothing.
    fc.SetBooleanVariable("IsCanTri", false);
    fc.ExecuteBlock("Drop");  // a command setting it counts too
    EXPECT_EQ(Journal(), (Strings{"dropped", "dropped"}));
}

TEST_F(Triggers, AMessageReachesEveryActiveFlowchartOfTheLoadedScenes) {
    // The block has the same name and message in every flowchart, so only the label tells which
    // flowchart answered.
    auto onOpen = [](const std::string& label) {
        return RecordBlock("OnOpen", R"({"type": "Message", "message": "Open"})", label);
    };
    auto flowchartWith = [](const std::string& blocks) {
        return R"([{"type": "Flowchart", "blocks": [)" + blocks + "]}]";
    };
    // Three flowcharts are in the scene: on a root object, on a child and on an inactive object.
    // Only the last must stay silent.
    Flowchart& fc = LoadStory(
        R"({"name": "Story", "components": )" +
        flowchartWith(onOpen("story") + R"(, {"name": "Send", "commands": [{"type": "SendMessage", "message": "Open"}]})") +
        R"(}, {"name": "Door", "children": [{"name": "Lock", "components": )" + flowchartWith(onOpen("lock")) +
        R"(}]}, {"name": "Hidden", "active": false, "components": )" + flowchartWith(onOpen("hidden")) + "}");
    // A fourth flowchart, built in code and kept outside the loaded scene by DontDestroyOnLoad,
    // must hear messages as well.
    auto* keeper = engine::GameObject::Create("Keeper");
    auto* kept = keeper->AddComponent<Flowchart>();
    kept->AddBlock("OnOpen").trigger = {flowchart::TriggerKind::Message, nullptr, "", "Open"};
    kept->FindBlock("OnOpen")->Add<Record>().label = "kept";
    engine::DontDestroyOnLoad(keeper);

    flowchart::SendFlowchartMessage("Close");
    EXPECT_TRUE(Journal().empty());
    flowchart::SendFlowchartMessage("Open");
    // The order is checked too: scene objects in file order, then the kept one.
    EXPECT_EQ(Journal(), (Strings{"story", "lock", "kept"}));
    Journal().clear();
    fc.ExecuteBlock("Send");
    // The sending flowchart receives its own message, so "story" appears here as well.
    EXPECT_EQ(Journal(), (Strings{"story", "lock", "kept"}));
}

}  // namespace
