/*
 * Drives the story commands through the blocks of the "Story" flowchart and checks what each
 * leaves behind. A test calls Run, which clears "Reached", executes the named block, ticks one
 * frame and returns the flag, so true means that the block went on to its end within that frame.
 * The effects are then read from the inventory, the log, the UI components, the panel stack or the
 * string "Clips" in the other flowchart, data. The scene is loaded anew for each test, but within
 * a test the effects of one Run stay for the next, so the order of the blocks matters.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/canvas_group.h"
#include "game/panels/game_panels.h"
#include "flowchart/block.h"
#include "game/story/ui_commands.h"
#include "story_fixture.h"

namespace storytest {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class SceneCommandsTest : public StoryFixture {};

TEST_F(SceneCommandsTest, CallMethodByNameWithADelayContinuesAtOnceAndCallsTwoSecondsLater) {
    EXPECT_TRUE(Run("StoreLater"));
    EXPECT_EQ(Held(0), 0);
    // 1.9 s ends just short of the two-second delay, and the 0.15 s below takes the total to 2.05
    // s, so the call has to fall between the two checks.
    engine.RunFor(1.9f);
    EXPECT_EQ(Held(0), 0);
    engine.RunFor(0.15f);
    EXPECT_EQ(Held(0), 2);
    EXPECT_EQ(data->GetStringVariable("Clips"), "GetClip");
}

TEST_F(SceneCommandsTest, CallMethodByNamePassesItsValueOrCallsAMethodWithoutParameters) {
    EXPECT_TRUE(Run("StoreNow"));
    EXPECT_EQ(Held(0), 3) << "StoreItem got the text \"3\"";
    LogCapture log;
    EXPECT_TRUE(Run("NoArgument"));
    EXPECT_TRUE(log.Contains(LogLevel::Log, "ZlSdk.HideBannerAd"));
    EXPECT_TRUE(Run("NoTarget")) << "no such object: nothing called, the block goes on";
    EXPECT_EQ(Held(1), 0);
}

TEST_F(SceneCommandsTest, HideOrShowBannerAdsAsksTheGameRoot) {
    LogCapture log;
    EXPECT_TRUE(Run("ShowBanner"));
    EXPECT_TRUE(log.Contains(LogLevel::Log, "ZlSdk.ShowBannerAd"));
}

TEST_F(SceneCommandsTest, ShowingDoorTriStartsTheDoorSoundAndShowingAnythingElseDoesNot) {
    auto* door = engine::GameObject::Find("DoorTri")->GetComponent<engine::CanvasGroup>();
    auto* lamp = engine::GameObject::Find("Lamp")->GetComponent<engine::CanvasGroup>();
    // The lamp goes first: the door's block leaves its note in "Clips", and a lamp shown after it
    // could no longer be told apart from a second sound.
    EXPECT_TRUE(Run("ShowLamp"));
    EXPECT_EQ(data->GetStringVariable("Clips"), "");
    EXPECT_EQ(lamp->alpha(), 1);
    EXPECT_TRUE(lamp->blocksRaycasts());

    EXPECT_TRUE(Run("ShowDoor"));
    EXPECT_EQ(data->GetStringVariable("Clips"), "KaiMenClip");
    EXPECT_EQ(door->alpha(), 1);
    EXPECT_TRUE(door->blocksRaycasts());
}

TEST_F(SceneCommandsTest, HidingAnElementKeepsWhatItsFlagsAskFor) {
    auto* lamp = engine::GameObject::Find("Lamp")->GetComponent<engine::CanvasGroup>();
    // This is the command object that the block itself runs, so flags set on it take effect at the
    // next Run("HideLamp").
    auto* hide = dynamic_cast<HideOrShowUIBySaga*>(story->FindBlock("HideLamp")->CommandAt(0));
    ASSERT_NE(hide, nullptr);
    struct Case {
        bool needAlpha, needRaycasts;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.needAlpha << c.needRaycasts);
        // Each case must start from a visible, clickable lamp. After {false, false} the alpha is
        // 0, and {true, false} would then find nothing left to keep.
        ASSERT_TRUE(Run("ShowLamp"));
        hide->NeedAlpha = c.needAlpha;
        hide->NeedRaycasts = c.needRaycasts;
        EXPECT_TRUE(Run("HideLamp"));
        EXPECT_EQ(lamp->alpha(), c.needAlpha ? 1 : 0);
        EXPECT_EQ(lamp->blocksRaycasts(), c.needRaycasts);
    }
}

TEST_F(SceneCommandsTest, PushAndPopOverTheTopBarPutsTheHintWindowWhereTheTopBarWas) {
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ui->PopPanel();  // test mode left AD, Top, inventory bar: uncover the top bar
    ASSERT_EQ(ui->StackedPanels().size(), 2u);
    // The last entry of StackedPanels is the top of the stack.
    ASSERT_NE(dynamic_cast<Top_Panel*>(ui->StackedPanels().back()), nullptr);
    EXPECT_TRUE(Run("HintOverTopBar"));
    auto stack = ui->StackedPanels();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_NE(dynamic_cast<AD_Panel*>(stack[0]), nullptr);
    EXPECT_NE(dynamic_cast<TiShi_Panel*>(stack[1]), nullptr);

    EXPECT_TRUE(Run("PopAll"));
    EXPECT_TRUE(ui->StackedPanels().empty());
    // The push has to work on an empty stack too, with no panel below to cover.
    EXPECT_TRUE(Run("PushTopBar"));
    ASSERT_EQ(ui->StackedPanels().size(), 1u);
    EXPECT_NE(dynamic_cast<Top_Panel*>(ui->StackedPanels()[0]), nullptr);
}

TEST_F(SceneCommandsTest, ChangeSpriteAndLoadAudioShowTheSpriteAtItsOwnSize) {
    auto* image = engine::GameObject::Find("Lamp")->GetComponent<engine::Image>();
    EXPECT_TRUE(Run("SwapPicture"));
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name, "Lamp");
    EXPECT_TRUE(Run("SwapToSprite"));
    EXPECT_EQ(image->sprite()->name, "photo");
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (engine::Vector2{50, 40}));
}

TEST_F(SceneCommandsTest, ThePickedItemFollowsThePointerEachFrameOnlyInTestMode) {
    Store({1});
    Pick(0);
    engine::Transform* image = manager()->PickedItem()->transform();
    for (bool testMode : {true, false}) {
        SCOPED_TRACE(testMode ? "test mode" : "play mode");
        GameFacade::Instance()->IsTest = testMode;
        // Back to the origin in each round; otherwise play mode would start at the (420, 870) that
        // test mode left.
        image->set_position({0, 0, 0});
        engine.QueueInput({engine::InputEvent::Type::MouseMove, {420, 870}});
        Tick();
        EXPECT_EQ(image->position(), testMode ? (engine::Vector3{420, 870, 0}) : (engine::Vector3{0, 0, 0}));
    }
}

}  // namespace
}  // namespace storytest
