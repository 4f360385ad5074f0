// The general commands' effects on the scene, and the menu entry, summary and colour every
// registered command has.
#include "engine/application.h"
#include "engine/log.h"
#include "flowchart/call.h"
#include "flowchart/flowchart.h"
#include "flowchart_fixture.h"

using namespace flowcharttest;
using engine::LogCapture;
using engine::LogLevel;
using flowchart::Flowchart;
using Strings = std::vector<std::string>;

namespace {

// Runs general commands from loaded stories and checks what they leave behind: the sounds sent to
// the platform, an object's active state, the log and the journal. Sounds are observed by giving
// the engine a platform that only notes each clip's path, which SoundCommands reads back. A Record
// command placed after the one under test shows whether the block went on. The last test works
// from the type registry instead of a story, so it covers whatever command types are registered.
class SoundRecorder : public engine::Platform {
public:
    void PlaySound(const engine::AudioClip& clip) override { played.push_back(clip.path); }
    Strings played;
};

class SoundCommands : public FlowchartTest {
protected:
    SoundCommands() : FlowchartTest(std::make_unique<SoundRecorder>()) {}
    // The cast is to a reference, so a platform of another type would throw std::bad_cast instead
    // of giving null; the constructor above ensures that it is a SoundRecorder.
    const Strings& Played() { return dynamic_cast<SoundRecorder&>(engine_.platform()).played; }
};

TEST_F(SoundCommands, PlaySoundPlaysItsClipAndAMissingClipIsAnErrorThatDoesNotStopTheBlock) {
    WriteFile("Audio/door.wav", "RIFF");
    Flowchart& fc = LoadStory("[]", R"([{"name": "Door", "commands": [{"type": "PlaySound", "soundClip": "Audio/door"},
        {"type": "PlaySound"}, {"type": "Record", "label": "after"}]}])");
    LogCapture log;
    fc.ExecuteBlock("Door");
    EXPECT_EQ(Played(), Strings{"Audio/door"});
    EXPECT_TRUE(log.Contains(LogLevel::Log, "played Audio/door"));
    // Commands count from 0, so the PlaySound without a clip, second in the block, is command 1.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "flowchart \"Story\", block \"Door\", command 1 (PlaySound): no sound clip to play"));
    EXPECT_EQ(Journal(), Strings{"after"});
}

TEST_F(SoundCommands, WithTheVolumeAtZeroNothingIsPlayedAndTheBlockGoesOn) {
    WriteFile("Audio/door.wav", "RIFF");
    Flowchart& fc = LoadStory("[]", R"([{"name": "Door", "commands": [{"type": "PlaySound", "soundClip": "Audio/door"},
        {"type": "Record", "label": "after"}]}])");
    engine::AudioListener::set_volume(0);
    fc.ExecuteBlock("Door");
    EXPECT_EQ(Played(), Strings{});
    EXPECT_EQ(Journal(), Strings{"after"});
    engine::AudioListener::set_volume(1);
    fc.ExecuteBlock("Door");
    // A single entry shows that the silent run was not kept back and played later.
    EXPECT_EQ(Played(), Strings{"Audio/door"});
}

TEST_F(SoundCommands, AClipWithoutAFileLoadsWithAnErrorNamingItAndStaysSilent) {
    // The capture has to start before LoadStory, because the missing file is reported while
    // loading and not when the block runs.
    LogCapture log;
    Flowchart& fc = LoadStory("[]", R"([{"name": "Door", "commands": [{"type": "PlaySound", "soundClip": "Audio/gone"},
        {"type": "Record", "label": "after"}]}])");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no sound file for \"Audio/gone\""));
    fc.ExecuteBlock("Door");
    EXPECT_EQ(Played(), Strings{});
    EXPECT_EQ(Journal(), Strings{"after"});
}

class SceneCommands : public FlowchartTest {};

TEST_F(SceneCommands, SetActiveChangesItsTargetAndAMissingTargetIsAnError) {
    Flowchart& fc = LoadStory(R"({"name": "Door", "id": "door"}, {"name": "Story", "components": [{"type": "Flowchart",
        "blocks": [{"name": "Hide", "commands": [{"type": "SetActive", "targetGameObject": {"ref": "door"}, "activeState": false},
                                                 {"type": "Record", "label": "hidden"}]},
                   {"name": "Show", "commands": [{"type": "SetActive", "targetGameObject": {"ref": "door"}}]}]}]})");
    // The reference is taken while the door is still active. Find does not answer inactive
    // objects, so a lookup by name after Hide would come back empty.
    engine::Ref<engine::GameObject> door = engine::GameObject::Find("Door");
    fc.ExecuteBlock("Hide");
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(Journal(), Strings{"hidden"});
    // Show leaves out activeState, so this also checks that it defaults to true.
    fc.ExecuteBlock("Show");
    EXPECT_TRUE(door->activeSelf());

    // With the door destroyed, the command's target is gone. The second "hidden" in the journal
    // shows that the error does not end the block.
    engine::DestroyImmediate(door.Get());
    LogCapture log;
    fc.ExecuteBlock("Hide");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "command 0 (SetActive): no target object"));
    EXPECT_EQ(Journal(), (Strings{"hidden", "hidden"}));
}

TEST_F(SceneCommands, EveryRegisteredCommandHasAMenuEntrySummaryAndColour) {
    auto* host = engine::GameObject::Create("Story");
    auto* fc = host->AddComponent<Flowchart>();
    flowchart::Block& block = fc->AddBlock("All");
    const engine::TypeInfo* commandType = engine_.registry().Find("Command");
    int placeable = 0;
    for (const engine::TypeInfo* type : engine_.registry().Types()) {
        // Types without a factory cannot be created, so they cannot be placed in a block either.
        if (!type->IsA(*commandType) || !type->factory) continue;
        ++placeable;
        flowchart::CommandInfo info = flowchart::GetCommandInfo(*type);
        EXPECT_FALSE(info.category.empty()) << type->name;
        EXPECT_FALSE(info.name.empty()) << type->name;
        EXPECT_FALSE(info.help.empty()) << type->name;
        auto* command = dynamic_cast<flowchart::Command*>(host->AddComponent(*type));
        ASSERT_NE(command, nullptr) << type->name;
        block.AddCommand(*command);
        // The result is dropped on purpose: a command with no field set must still be able to
        // describe itself without failing.
        command->GetSummary();
        engine::Color c = command->GetButtonColor();
        EXPECT_TRUE(c.a > 0) << type->name;
    }
    // A lower bound lets new commands arrive without a change here, yet catches a filter that lets
    // too few types through.
    EXPECT_GE(placeable, 11);  // the general commands and this suite's own
    // An unconfigured command says what it lacks.
    EXPECT_EQ(block.Add<flowchart::Call>().GetSummary(), "Error: No target block selected");
}

}  // namespace
