/*
 * Checks how story commands are configured, from the registry to a running block. Menu entries,
 * field lists, summaries and button colours are read straight from the registered types or from
 * components. Two fixture tests then run blocks in which a suspect command is followed by one that
 * stores item 1, so the content of slot 0 tells whether the block went on. The last test finds the
 * same kinds of fault without running anything, by passing a scene file to SceneLoader::Check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "flowchart/block.h"
#include "flowchart/command_check.h"
#include "game/story/call_method_by_name.h"
#include "game/story/change_sprite.h"
#include "game/story/item_commands.h"
#include "game/story/panel_commands.h"
#include "game/panels/register_panel_types.h"
#include "game/ui_helpers/register_ui_helper_types.h"
#include "game/story/ui_commands.h"
#include "story_fixture.h"

namespace storytest {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The type is the key for the registry lookup and the name is what the menu shows, and the two can
// differ: HideOrShowUIBySaga is shown as HideOrShowUI. Names need not be unique either, as
// PushAndPopPanelBySaga and PushPanelBySaga are both shown as PushPanel.
struct MenuEntry {
    const char* type;
    const char* category;
    const char* name;
    const char* help;
};

TEST(StoryCommandRegistrationTest, EachCommandHasItsMenuEntryAndFields) {
    engine::Engine engine;
    RegisterInventoryTypes(engine.registry());
    RegisterStoryCommands(engine.registry());
    const MenuEntry entries[] = {
        {"CallMethodByName", "Scripting", "CallMethodByName", "CallGameFacade的方法"},
        {"ChangeSprite", "UI", "ChangeSprite", "改变目标图片的精灵渲染"},
        {"HideOrShowBannerAds", "UI", "HideOrShowBannerAds", "显示或隐藏横幅广告界面"},
        {"HideOrShowUIBySaga", "UI", "HideOrShowUI", "显示或隐藏UI界面，该UI必须挂有CanvasGroup组件"},
        {"ItemInteractionBySaga", "Item", "ItemInteraction",
         "道具与场景中物品交互，判断鼠标上物品是否与点击物品类型匹配。匹配成功则执行下面逻辑"},
        {"ItemShowPanel", "Item", "ItemShowPanel", "点击道具后出现该道具展示图界面"},
        {"JudgeSlot", "Item", "JudgeSlot", "判断有无空物品槽"},
        {"LoadAudio", "Audio", "LoadAudio111", "加载音效"},
        {"PopPanelBySaga", "UIPanel", "PopPanel", "把PanelName的UIPanel界面隐藏"},
        {"PushAndPopPanelBySaga", "UIPanel", "PushPanel", "显示PanelName的UIPanel界面"},
        {"PushPanelBySaga", "UIPanel", "PushPanel", "显示PanelName的UIPanel界面"},
    };
    for (const MenuEntry& e : entries) {
        SCOPED_TRACE(e.type);
        const engine::TypeInfo* type = engine.registry().Find(e.type);
        // A fatal check, because the pointer is dereferenced on the next line and again,
        // unchecked, by the fields lambda below.
        ASSERT_NE(type, nullptr);
        flowchart::CommandInfo info = flowchart::GetCommandInfo(*type);
        EXPECT_EQ(info.category, e.category);
        EXPECT_EQ(info.name, e.name);
        EXPECT_EQ(info.help, e.help);
    }

    // Turns each field into "name|tooltip", or the bare name when it has no tooltip, in the order
    // AllFields gives. Comparing the lists therefore fixes names, tooltips and order together:
    // "value|参数" has a tooltip, "sprite" has none.
    auto fields = [&](const char* type) {
        std::vector<std::string> out;
        for (const engine::FieldInfo* f : engine.registry().Find(type)->AllFields())
            out.push_back(f->name + (f->tooltip.empty() ? "" : "|" + f->tooltip));
        return out;
    };
    EXPECT_EQ(fields("CallMethodByName"),
              (std::vector<std::string>{"targetObjectName|目标游戏物体的名字", "value|参数",
                                        "methodName|Name of the method to call",
                                        "delay|Delay (in seconds) before the method will be called"}));
    EXPECT_EQ(fields("LoadAudio"), (std::vector<std::string>{"Img", "SpritePath", "sprite"}));
    EXPECT_EQ(fields("HideOrShowUIBySaga"), (std::vector<std::string>{"UI", "IsShow", "NeedAlpha", "NeedRaycasts"}));
    EXPECT_EQ(fields("ItemShowPanel"), (std::vector<std::string>{"itemType|该物体的物品类型"}));
    EXPECT_EQ(engine.registry().Find("ItemInteractionBySaga")->FindField("itemType")->valueType, "ItemType");
    EXPECT_TRUE(fields("JudgeSlot").empty());
}

// The button colour expected of the commands that choose one themselves; the others are expected
// to be white.
constexpr engine::Color kOwn = flowchart::Rgb(0xEB, 0xBF, 0xD9, 0xFF);

TEST(StoryCommandSummaryTest, SummariesFlagMissingFieldsAndNameWhatIsSet) {
    engine::Engine engine;
    engine::GameObject* host = engine::GameObject::Create("Story");
    engine::GameObject* door = engine::GameObject::Create("DoorTri", true);

    // Fields are filled in one at a time to show the order of the checks: the missing object is
    // reported before the missing method, and the plain summary appears only when both are set.
    auto* call = host->AddComponent<CallMethodByName>();
    EXPECT_EQ(call->GetSummary(), "Error: No target object specified");
    call->targetObjectName = "UICanvas";
    EXPECT_EQ(call->GetSummary(), "Error: No named method specified");
    call->methodName = "SetDoorOpen";
    EXPECT_EQ(call->GetSummary(), "UICanvas : SetDoorOpen");

    // LoadAudio derives from ChangeSprite, so one loop covers both. The cast is needed because a
    // braced list in a range-for must have elements of a single type.
    for (ChangeSprite* change : {host->AddComponent<ChangeSprite>(), static_cast<ChangeSprite*>(host->AddComponent<LoadAudio>())}) {
        EXPECT_EQ(change->GetSummary(), "Error: No target Img specified");
        change->Img = door->AddComponent<engine::Image>();
        EXPECT_EQ(change->GetSummary(), "Error: No sprite or SpritePath specified");
        change->SpritePath = "Sprites/Lamp";
        EXPECT_EQ(change->GetSummary(), "");
        EXPECT_EQ(change->GetButtonColor(), kOwn);
        // Both rounds use the same door, so the image is removed at once and the second round adds
        // its own.
        engine::DestroyImmediate(door->GetComponent<engine::Image>());
    }

    auto* banner = host->AddComponent<HideOrShowBannerAds>();
    EXPECT_EQ(banner->GetSummary(), "隐藏横幅广告");
    banner->IsShow = true;
    EXPECT_EQ(banner->GetSummary(), "显示横幅广告");

    auto* ui = host->AddComponent<HideOrShowUIBySaga>();
    EXPECT_EQ(ui->GetSummary(), "Error: No target UI specified");
    ui->UI = door->transform();
    // The two states use different separators, a full-width colon for hidden and a spaced ASCII
    // colon for shown, and the comparison is exact.
    EXPECT_EQ(ui->GetSummary(), "DoorTri：隐藏");
    ui->IsShow = true;
    EXPECT_EQ(ui->GetSummary(), "DoorTri : 显示");

    auto* use = host->AddComponent<ItemInteractionBySaga>();
    use->itemType = ItemType::d6_q3;
    EXPECT_EQ(use->GetSummary(), "交互类型为：d6_q3");
    auto* show = host->AddComponent<ItemShowPanel>();
    show->itemType = ItemType::d49_ys;
    EXPECT_EQ(show->GetSummary(), "交互类型为：d49_ys");

    for (flowchart::Command* own : std::vector<flowchart::Command*>{call, banner, ui, use, show})
        EXPECT_EQ(own->GetButtonColor(), kOwn);
    // These four commands give no summary even with nothing configured, so an empty summary does
    // not show that a command is complete.
    for (flowchart::Command* plain : std::vector<flowchart::Command*>{
             host->AddComponent<JudgeSlot>(), host->AddComponent<PopPanelBySaga>(),
             host->AddComponent<PushAndPopPanelBySaga>(), host->AddComponent<PushPanelBySaga>()}) {
        EXPECT_EQ(plain->GetSummary(), "");
        EXPECT_EQ(plain->GetButtonColor(), engine::Color::white());
    }
}

class CommandConfigurationTest : public StoryFixture {
public:
    // A new block "Faulty<n>" of a command of this type followed by a call that stores item 1,
    // which shows whether the block went on.
    template <class T>
    T& Faulty(const char* typeName) {
        // The counter is raised before it is used, so the first block of a test is "Faulty1". The
        // fixture is built anew for each test, which starts the count again.
        flowchart::Block& block = story->AddBlock("Faulty" + std::to_string(++faults));
        // The component is created from its registered type and comes back as a base pointer. The
        // static cast is not checked at run time, so typeName must name T or a type derived from
        // it.
        auto* command = static_cast<T*>(story->gameObject()->AddComponent(*engine.registry().Find(typeName)));
        block.AddCommand(*command);
        auto& next = block.Add<CallMethodByName>();
        next.targetObjectName = "UICanvas";
        next.methodName = "StoreItem";
        next.value = "1";
        return *command;
    }
    // The number of the latest block; after a call to Faulty, a test can rebuild that block's name
    // from it.
    int faults = 0;
};

// One fault and the log line it should cause. setUp builds the faulty block on the fixture when
// its turn comes, while type and message are the parts of the expected line that differ from case
// to case.
struct FaultCase {
    const char* what;
    std::function<void(CommandConfigurationTest&)> setUp;
    const char* type;
    const char* message;
};

TEST_F(CommandConfigurationTest, AConfigurationFaultIsLoggedWithItsCommandAndBlockAndStopsTheBlock) {
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // Taken before any case runs, so a panel pushed by one of the faulty commands would show as a
    // changed size.
    const size_t stacked = ui->StackedPanels().size();
    // This object has an image without a sprite and no CanvasGroup. It serves as a valid Img for
    // the cases lacking a picture and as the faulty target for HideOrShowUI.
    auto* plain = engine::GameObject::Create("Plain", true);
    auto* image = plain->AddComponent<engine::Image>();
    // The lambdas take auto&, which makes t a dependent type; the template keyword is needed for
    // the compiler to read Faulty<...> as a template call.
    const std::vector<FaultCase> cases = {
        {"ChangeSprite without a picture", [image](auto& t) { t.template Faulty<ChangeSprite>("ChangeSprite").Img = image; },
         "ChangeSprite", "neither a sprite nor a SpritePath"},
        {"LoadAudio without a picture", [image](auto& t) { t.template Faulty<LoadAudio>("LoadAudio").Img = image; },
         "LoadAudio", "neither a sprite nor a SpritePath"},
        {"ChangeSprite without an image",
         [](auto& t) { t.template Faulty<ChangeSprite>("ChangeSprite").SpritePath = "Sprites/Lamp"; }, "ChangeSprite",
         "no target Img"},
        {"HideOrShowUI on an element without a fader",
         [plain](auto& t) { t.template Faulty<HideOrShowUIBySaga>("HideOrShowUIBySaga").UI = plain->transform(); },
         "HideOrShowUIBySaga", "Plain物体的CanvasGroup组件为空"},
        {"PushPanel of a wrong-case name",
         [](auto& t) { t.template Faulty<PushPanelBySaga>("PushPanelBySaga").PanelName = "tiShi_Panel"; },
         "PushPanelBySaga", "PanelName \"tiShi_Panel\" names no UIPanelType"},
        {"PushAndPopPanel of no name", [](auto& t) { t.template Faulty<PushAndPopPanelBySaga>("PushAndPopPanelBySaga"); },
         "PushAndPopPanelBySaga", "PanelName \"\" names no UIPanelType"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(*this);
        // Must follow setUp, which raises the counter. The first case gives "Faulty1" and expects
        // a line containing: block "Faulty1", command 0 (ChangeSprite): neither a sprite nor a
        // SpritePath.
        const std::string block = "Faulty" + std::to_string(faults);
        // A new capture for each case, so a message logged by an earlier case cannot satisfy this
        // one.
        LogCapture log;
        story->ExecuteBlock(block);
        Tick();
        EXPECT_FALSE(story->FindBlock(block)->IsExecuting()) << "the block does not hang";
        EXPECT_EQ(Held(0), 0) << "the block stopped";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "block \"" + block + "\", command 0 (" + c.type + "): " + c.message))
            << (log.Entries().empty() ? "nothing logged" : log.Entries().back().message);
        EXPECT_EQ(ui->StackedPanels().size(), stacked) << "the panel stack is untouched";
        EXPECT_EQ(image->sprite(), nullptr);
    }
}

TEST_F(CommandConfigurationTest, ChangeSpriteWithAPathToNothingClearsThePictureAndGoesOn) {
    auto* plain = engine::GameObject::Create("Plain", true);
    auto* image = plain->AddComponent<engine::Image>();
    // The image starts with a real sprite, so finding null at the end proves that the command
    // cleared it.
    image->set_sprite(engine.resources().LoadSprite("Sprites/Lamp"));
    ASSERT_NE(image->sprite(), nullptr);
    auto& command = Faulty<ChangeSprite>("ChangeSprite");
    command.Img = image;
    // A path that leads to no sprite is treated more mildly than an empty path: it is logged as a
    // warning, not an error, and the next command still runs.
    command.SpritePath = "Sprites/Nowhere";
    LogCapture log;
    story->ExecuteBlock("Faulty1");
    Tick();
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_EQ(Held(0), 1) << "the block went on to store item 1";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sprite at \"Sprites/Nowhere\""));
}

TEST(StoryValidationTest, TheValidatorReportsEveryFaultyCommandBeforePlay) {
    engine::Engine engine;
    // This test has no fixture to register types, so every group the scene draws on is registered
    // by hand before the check runs.
    flowchart::RegisterFlowchartTypes(engine.registry());
    RegisterUiHelperTypes(engine.registry());
    RegisterPanelTypes(engine.registry());
    RegisterInventoryTypes(engine.registry());
    RegisterStoryCommands(engine.registry());
    // The resource root is what sprite paths are looked up against; the scene's "Sprites/Nowhere"
    // is to be reported as missing from it.
    engine.resources().AddRoot(std::string(LR_TEST_DATA_DIR) + "/Resources");
    std::vector<engine::LoadProblem> problems =
        engine::SceneLoader::Check(std::string(LR_TEST_DATA_DIR) + "/Resources/Scenes/BadStory.json");
    // Configurations that cannot run are errors; ones that run harmlessly and do nothing are
    // warnings. Each names the object and the component, at the component's place in the file.
    struct Expected {
        const char* pointer;
        const char* message;
        bool warning;
    };
    // The same pointer may appear twice, as it does for EmptySlot, where one component has two
    // separate problems. The messages keep such rows apart.
    const Expected expected[] = {
        {"/commands/0/SpritePath", "\"Story\" ChangeSprite: Error: No sprite or SpritePath specified", false},
        {"/commands/1/SpritePath", "\"Story\" LoadAudio: Error: No sprite or SpritePath specified", false},
        {"/commands/2/Img", "Error: No target Img specified", false},
        {"/commands/3/UI", "\"Picture\" has no CanvasGroup", false},
        {"/commands/4/UI", "Error: No target UI specified", false},
        {"/commands/5/PanelName", "PanelName \"top_panel\" names no UIPanelType", false},
        {"/commands/6/PanelName", "PanelName \"\" names no UIPanelType", false},
        {"/commands/7/targetObjectName", "\"Story\" CallMethodByName: Error: No target object specified", true},
        {"/commands/8/methodName", "Error: No named method specified", true},
        {"/commands/9/SpritePath", "no sprite at \"Sprites/Nowhere\"", true},
        {"/objects/0/children/1/components/1", "\"Crate\" ItemFollowMouse: Flowchart: flowchart \"Story\" declares no bool \"IsCanTri\"", true},
        {"/objects/0/children/2/components/0", "\"EmptySlot\" Slot: a Slot needs an Image on its object", false},
        {"/objects/0/children/2/components/0", "\"EmptySlot\" Slot: PreItem: no object template", false},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.pointer);
        bool found = false;
        // The pointer is matched by its end and the message by any part of it, but the severity
        // must be equal: an error reported as a warning does not count as found.
        for (auto& p : problems)
            if (p.pointer.ends_with(e.pointer) && p.message.find(e.message) != std::string::npos && p.warning == e.warning)
                found = true;
        EXPECT_TRUE(found);
    }
    std::string all;
    for (auto& p : problems) all += p.ToString() + "\n";
    // The loop above finds missing reports and this count finds surplus ones: 13 rows, so exactly
    // 13 problems. On failure the whole list is printed.
    EXPECT_EQ(problems.size(), std::size(expected)) << all;
}

}  // namespace
}  // namespace storytest
