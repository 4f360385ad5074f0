// The game root: start-up, level loading with its adverts, and passing the door.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "flowchart/flowchart.h"
#include "game/ads/analytics.h"
#include "game/core/level_event.h"
#include "game/save/level_list_file.h"
#include "game/panels/game_panels.h"
#include "game_fixture.h"

namespace coretest {
namespace {

// Lists the stack from the bottom up, so the last name is the panel on top. A null entry becomes
// "(gone)", which makes a comparison fail with a readable name instead of crashing.
std::vector<std::string> StackNames() {
    std::vector<std::string> names;
    for (BasePanel* p : UIManager::Instance()->StackedPanels()) names.push_back(p ? p->name() : "(gone)");
    return names;
}

// Panels are hidden through their CanvasGroup, so this is where their visibility is read. The
// result of Find is not checked: the name must belong to a panel of the loaded scene.
engine::CanvasGroup* Fader(const std::string& panel) {
    return engine::GameObject::Find(panel)->GetComponent<engine::CanvasGroup>();
}

// Each name must also be one that ParseUIPanelType knows, because CheckStartUp dereferences the
// parsed result unchecked.
const std::vector<std::string> kAllPanels = {"Level_Panel", "ItemInventoryTab_Panel", "CaiDan_Panel", "TiShi_Panel",
                                             "AD_Panel",    "Top_Panel",              "Home_Panel"};

// Starts the scene and checks that exactly `stack` is up: the push-pop pass left nothing behind,
// and every other panel is hidden and lets clicks through.
void CheckStartUp(const std::vector<std::string>& stack) {
    EXPECT_EQ(StackNames(), stack);
    for (const std::string& name : kAllPanels) {
        bool shown = std::find(stack.begin(), stack.end(), name) != stack.end();
        // The comparison is exact, so a panel still part-way through a fade after the first frame
        // would fail.
        EXPECT_EQ(Fader(name)->alpha(), shown ? 1.0f : 0.0f) << name;
        EXPECT_EQ(Fader(name)->blocksRaycasts(), shown) << name;
        // A hidden panel stays an active object; only its alpha and its raycast blocking change.
        EXPECT_TRUE(engine::GameObject::Find(name)->activeSelf()) << name;
        EXPECT_NE(UIManager::Instance()->FindPanel(*ParseUIPanelType(name)), nullptr) << name << " was fetched";
    }
    EXPECT_EQ(GameFacade::Instance()->AdPanel(), UIManager::Instance()->FindPanel(UIPanelType::AD_Panel));
    // The fixture's list marks level 1 to continue, hence "1" even when the top bar is not shown.
    EXPECT_EQ(engine::GameObject::Find("Number")->GetComponent<engine::Text>()->text(), "1");
}

TEST_F(GameFixture, StartUpShowsOnlyTheHomeScreen) {
    Start("Root");
    CheckStartUp({"Home_Panel"});
    EXPECT_EQ(engine::GameObject::Find("UICanvas")->scene(), engine.persistentScene()) << "kept across loads";
}

TEST_F(GameFixture, StartUpInTestModeShowsTheLevelBars) {
    Start("RootTest");
    // Order matters: here the item bar is on top, while after LoadLevelScene it is at the bottom.
    CheckStartUp({"AD_Panel", "Top_Panel", "ItemInventoryTab_Panel"});
}

TEST_F(GameFixture, LoadingALevelShowsTheLevelBarsAndAnInterstitialFromTheSecondLoadOn) {
    Start();
    // No ad plug-in is set up in this fixture, so the advert calls are observed through their
    // lines on the "ads" log channel.
    engine::Debug::EnableChannel("ads");
    engine::LogCapture log;
    // Cuts each message at its first blank, leaving the method name; without a blank, find gives
    // npos and the whole message is kept. Clearing the log means that each use reports only what
    // happened since the one before.
    auto adCalls = [&] {
        std::vector<std::string> calls;
        for (auto& e : log.Entries())
            if (e.channel == "ads") calls.push_back(e.message.substr(0, e.message.find(' ')));
        log.Clear();
        return calls;
    };
    Level* first = levels()->FindLevelbyName("Room1");
    game()->LoadLevelScene(first, false);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"ItemInventoryTab_Panel", "AD_Panel", "Top_Panel"}));
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"ZlSdk.ShowBannerAd"}));
    Tick();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Room1");

    // The same level again, which shows that the number of loads decides and not a change of
    // level. The interstitial is asked for ahead of the banner.
    game()->LoadLevelScene(first, false);
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"ZlSdk.ShowIntertertalAd", "ZlSdk.ShowBannerAd"}));

    // Finishes the second load first; otherwise the check for a pending load below would see that
    // one.
    Tick();
    Level* locked = levels()->FindLevelById(2);
    const std::string saved = SavedFile();
    game()->LoadLevelScene(locked, true);  // by key, still locked: nothing at all
    EXPECT_TRUE(adCalls().empty());
    EXPECT_FALSE(locked->Continue);
    EXPECT_FALSE(engine.HasPendingSceneLoad());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"ItemInventoryTab_Panel", "AD_Panel", "Top_Panel"}));
    EXPECT_EQ(SavedFile(), saved);
}

TEST_F(GameFixture, TestModeShowsNoAdverts) {
    Start("RootTest");
    engine::Debug::EnableChannel("ads");
    engine::LogCapture log;
    Level* first = levels()->FindLevelbyName("Room1");
    game()->LoadLevelScene(first, false);
    // The second load is the one that would bring the interstitial, so a single load would prove
    // too little.
    game()->LoadLevelScene(first, false);
    for (auto& e : log.Entries()) EXPECT_NE(e.channel, "ads") << e.message;
}

TEST_F(GameFixture, TestModeWithoutTheItemCatalogueSaysSoOnce) {
    // The capture opens before the start-up so that a message from the first frame is counted too.
    engine::LogCapture log;
    Start("RootTest");  // the fixture's root has no "InventoryManager_Empty"
    // Extra frames give a message repeated in every frame the chance to show up as more than one.
    Tick(5);
    int said = 0;
    for (auto& e : log.Entries()) said += e.message.find("\"InventoryManager_Empty\"") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// Records the analytics events the game sends while it is installed.
struct RecordedAnalytics : IAnalysisAdapter {
    // Static because EXAnalysis takes ownership of the adapter: a test can read the list without a
    // pointer to it. The constructor clears what an earlier test left.
    static inline std::vector<std::string> events;
    RecordedAnalytics() { events.clear(); }
    void CustomEvent(const std::string& id, const AnalysisParameters* parameters) override {
        // Only a null pointer counts as no parameters; an empty set would still be marked.
        events.push_back(id + (parameters ? " (with parameters)" : ""));
    }
    void onBegin(const std::string&) override {}
    void onCompleted(const std::string&) override {}
    void onFaild(const std::string&, const std::string&) override {}
};
// Ties the recorder to the test's scope, so it is removed even when an ASSERT leaves the test
// early. Declare it ahead of the actions whose events are wanted.
struct AnalyticsInstalled {
    AnalyticsInstalled() { EXAnalysis::Init(std::make_unique<RecordedAnalytics>()); }
    ~AnalyticsInstalled() { EXAnalysis::Init(nullptr); }
};

TEST_F(GameFixture, OneOpenDoorPassesOneLevel) {
    AnalyticsInstalled analytics;
    Start();
    game()->LoadLevelScene(levels()->FindLevelbyName("Room1"), false);
    Tick();
    game()->SetDoorOpen();
    game()->PassLevelByDoorOpen();
    // The first pass uses up the open door, so this call must do nothing. Otherwise the player
    // would move on by two levels and a second event would be recorded.
    game()->PassLevelByDoorOpen();
    Tick();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Room2");
    EXPECT_EQ(game()->GetCurrLevel()->Id, 2);
    // FindLevelById takes a place in the list counted from 0, so 2 means level 3, whereas
    // Level::Id and UpdateLevelInfo count from 1.
    EXPECT_FALSE(levels()->FindLevelById(2)->UnLock) << "level 3 is still locked";
    EXPECT_EQ(ReadLevelList(SavedFile(), "save")[1].Continue, true);
    EXPECT_EQ(RecordedAnalytics::events, std::vector<std::string>{"解锁关卡 2"}) << "one event, no parameters";
}

TEST_F(GameFixture, PassingLevel3UnlocksLevel4AndSendsItsUnlockEvent) {
    AnalyticsInstalled analytics;
    Start();
    // Only level 1 starts unlocked, and loading a locked level does nothing, so level 3 is opened
    // first.
    levels()->UpdateLevelInfo(3, false, false);
    game()->LoadLevelScene(levels()->FindLevelbyName("Room3"), true);
    Tick();
    game()->SetDoorOpen();
    game()->PassLevelByDoorOpen();
    Tick();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Room4");
    // Again a place counted from 0: both this 3 and the [3] in the saved list are level 4.
    EXPECT_TRUE(levels()->FindLevelById(3)->UnLock);
    EXPECT_TRUE(ReadLevelList(SavedFile(), "save")[3].Continue);
    EXPECT_EQ(RecordedAnalytics::events, std::vector<std::string>{"解锁关卡 4"});
}

// Past the last level the game ends on the home screen with its message; the last level stays
// the one to continue, so that a restart has a level to show.
TEST_F(GameFixture, TheLastLevelsDoorShowsTheEndingAndKeepsTheLevelToContinue) {
    AnalyticsInstalled analytics;
    Start();
    Level* last = levels()->FindLevelbyName("Room5");
    // Opens level 5 and marks it as the one to continue; while locked it would not load and there
    // would be no door to pass.
    levels()->UpdateLevelInfo(5, false, false);
    game()->LoadLevelScene(last, true);
    Tick();
    game()->SetDoorOpen();
    game()->PassLevelByDoorOpen();
    // Panels, list and save change within the call, while the scene changes only in the next
    // frame, so the scene is checked after the tick.
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Home_Panel"});
    EXPECT_TRUE(engine::GameObject::Find("Ending")) << "the ending message is shown";
    EXPECT_EQ(levels()->FindCurrLevelInfo(), last);
    // Compares the complete lists, so the file must match memory in every level and not just in
    // the last one.
    EXPECT_EQ(ReadLevelList(SavedFile(), "save"), levels()->Levels());
    EXPECT_TRUE(RecordedAnalytics::events.empty()) << "no event when no level follows";
    Tick();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Home") << "the room is left";
    UIManager::Instance()->PushPanel(UIPanelType::Level_Panel);
    EXPECT_FALSE(engine::GameObject::Find("Ending")) << "the message goes with the home screen";
}

// A level whose scene fails its load checks changes nothing, chosen in the level select or
// reached through a door: no load, no save, no advert, and the player is at the level select.
TEST_F(GameFixture, ALevelThatCannotLoadLeavesThePlayerAtTheLevelSelect) {
    // Written before Start so that the start-up reads this list. BrokenRoom is unlocked, so its
    // refusal comes from the scene and not from the lock.
    WriteSave(WriteLevelList({{1, "Room1", "Sprites/Levels", true, true}, {2, "BrokenRoom", "Sprites/Levels", false, true}}));
    Start();
    engine::Debug::EnableChannel("ads");
    UIManager::Instance()->PushPanel(UIPanelType::Level_Panel);
    const std::string saved = SavedFile();
    // Opened after the start-up, so that advert lines logged before the click do not count.
    engine::LogCapture log;
    levels()->LevelGOList()[1]->OnClickLevelBt();
    EXPECT_FALSE(engine.HasPendingSceneLoad());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Home_Panel", "Level_Panel"}));
    EXPECT_EQ(SavedFile(), saved);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BrokenRoom.json: at /objects/0/components/0/type"));
    // Has to stay ahead of the click on Room1, whose load does show a banner.
    for (auto& e : log.Entries()) EXPECT_NE(e.channel, "ads") << e.message;

    levels()->LevelGOList()[0]->OnClickLevelBt();
    Tick();
    // Taken again because loading Room1 may have changed the file; only the failed pass through
    // the door must leave it alone.
    const std::string beforeDoor = SavedFile();
    game()->SetDoorOpen();
    game()->PassLevelByDoorOpen();
    EXPECT_FALSE(engine.HasPendingSceneLoad());
    // The level bars that Room1 put up are gone again, replaced by the level select over the home
    // screen.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Home_Panel", "Level_Panel"}));
    EXPECT_EQ(SavedFile(), beforeDoor);
    // The failed pass does not advance the current level either.
    EXPECT_EQ(game()->GetCurrLevel()->Name, "Room1");
}

TEST_F(GameFixture, ClickingALockedCellDoesNothingAndAnUnlockedOneLoadsItsLevel) {
    Start();
    // Cells follow the list from 0, so this is level 3, which is locked in the fixture.
    levels()->LevelGOList()[2]->OnClickLevelBt();
    EXPECT_FALSE(engine.HasPendingSceneLoad());
    EXPECT_FALSE(levels()->Levels()[2].Continue);
    levels()->LevelGOList()[0]->OnClickLevelBt();
    Tick();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Room1");
    EXPECT_TRUE(levels()->Levels()[0].Continue);
}

TEST_F(GameFixture, StoreItemStartsTheSoundBlockEvenForABadId) {
    Start();
    engine::LogCapture log;
    game()->StoreItem("x");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"x\" is not a decimal item id"));
    EXPECT_TRUE(game()->DataFlowchart->GetBooleanVariable("GetClipPlayed")) << "the sound block ran";
    // An unknown block name is ignored quietly. The error count below covers this call and the bad
    // item id together, since the capture began before both.
    game()->BlockStartExecution("NoSuchBlock");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Which panels show themselves again when the panel above them goes: the bars, the advert frame
// and the home screen do; the level select, the menu and the hint window do not.
TEST_F(GameFixture, EachPanelResumesAsItsKindDoes) {
    Start();
    const std::pair<UIPanelType, bool> rows[] = {
        {UIPanelType::Level_Panel, false}, {UIPanelType::ItemInventoryTab_Panel, true},
        {UIPanelType::TiShi_Panel, false}, {UIPanelType::CaiDan_Panel, false},
        {UIPanelType::AD_Panel, true},     {UIPanelType::Top_Panel, true},
        {UIPanelType::Home_Panel, true},
    };
    for (auto [type, shows] : rows) {
        BasePanel* panel = UIManager::Instance()->FindPanel(type);
        ASSERT_NE(panel, nullptr);
        // Hides the panel first, so that whatever shows afterwards is the work of OnResume alone.
        // The calls go straight to the panel and leave the stack untouched.
        panel->OnExit();
        panel->OnResume();
        EXPECT_EQ(Fader(panel->name())->alpha(), shows ? 1.0f : 0.0f) << panel->name();
        EXPECT_EQ(Fader(panel->name())->blocksRaycasts(), shows) << panel->name();
    }
}

// The menu over the top bar: the bar stays shown under it and is all that shows once it closes.
TEST_F(GameFixture, TheMenuOverTheTopBarLeavesTheBarWhenItCloses) {
    Start();
    UIManager* ui = UIManager::Instance();
    // Takes the home screen off first, so that the top bar is the only panel under the menu.
    ui->PopAllPanel();
    ui->PushPanel(UIPanelType::Top_Panel);
    ui->PushPanel(UIPanelType::CaiDan_Panel);
    EXPECT_EQ(Fader("CaiDan_Panel")->alpha(), 1.0f);
    EXPECT_EQ(Fader("Top_Panel")->alpha(), 1.0f);
    ui->PopPanel();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Top_Panel"});
    EXPECT_EQ(Fader("CaiDan_Panel")->alpha(), 0.0f);
    EXPECT_FALSE(Fader("CaiDan_Panel")->blocksRaycasts());
    EXPECT_EQ(Fader("Top_Panel")->alpha(), 1.0f);
}

// The top bar shows the level current when it is entered, and keeps that number until entered again.
TEST_F(GameFixture, TheTopBarsNumberIsTakenWhenItIsEntered) {
    Start();
    UIManager* ui = UIManager::Instance();
    engine::Text* number = dynamic_cast<Top_Panel*>(ui->FindPanel(UIPanelType::Top_Panel))->CurrLevel_Text.Get();
    ASSERT_NE(number, nullptr);
    ui->PushPanel(UIPanelType::Top_Panel);
    EXPECT_EQ(number->text(), "1");
    levels()->UpdateLevelInfo(3, false, false);
    // Changing the list does not change the current level by itself, so it is set by hand, as a
    // change while the bar is up.
    levels()->CurrLevel = levels()->FindCurrLevelInfo();
    EXPECT_EQ(number->text(), "1");
    // Leaving and entering again is what makes the bar read the level anew: "1" becomes "3".
    ui->PopPanel();
    ui->PushPanel(UIPanelType::Top_Panel);
    EXPECT_EQ(number->text(), "3");
}

TEST_F(GameFixture, TheHomeButtonsOpenTheStorePages) {
    Start();
    auto* home = dynamic_cast<Home_Panel*>(UIManager::Instance()->FindPanel(UIPanelType::Home_Panel));
    ASSERT_NE(home, nullptr);
    // Both values are set after the start-up, so the expected pages do not depend on what the
    // scene holds.
    home->PackName = "com.example.rooms";
    home->DeveloperId = "5700313618786177705";
    home->OnClickDianZanBtn();
    // Only the last page opened is remembered, so it is checked before the next click replaces it.
    EXPECT_EQ(engine.application().lastOpenedURL, "https://play.google.com/store/apps/details?id=com.example.rooms");
    home->OnClickShouBingBtn();
    EXPECT_EQ(engine.application().lastOpenedURL, "https://play.google.com/store/apps/dev?id=5700313618786177705");
}

TEST_F(GameFixture, TheHintWindowsOkButtonAsksForTheAnswerVideo) {
    Start();
    engine::Debug::EnableChannel("ads");
    engine::LogCapture log;
    // Goes through the button's own listeners, so the wiring is tested along with the method. The
    // hint window need not be shown for this.
    engine::GameObject::Find("OK")->GetComponent<engine::Button>()->onClick.Invoke();
    bool asked = false;
    // Matches only the start of the message, because the method name may be followed by more text.
    for (auto& e : log.Entries()) asked |= e.channel == "ads" && e.message.starts_with("ZlSdk.OnWatchAd_ByGetAnswerTipBtn");
    EXPECT_TRUE(asked);
}

// UpdateLevelInfo unlocks only its own cell: the lock overlays of other locked cells stay.
TEST_F(GameFixture, UnlockingALevelLeavesTheOtherLocksInPlace) {
    Start();
    levels()->UpdateLevelInfo(3, false, false);
    for (int i = 0; i < 5; ++i) {
        // Cell 0 was unlocked from the start and the call opened level 3, which is cell 2; that
        // leaves cells 1, 3 and 4.
        bool locked = i == 1 || i == 3 || i == 4;
        // The lock overlay is found as the cell's second child, so reordering the children in the
        // cell template breaks this look-up.
        engine::GameObject* lock = levels()->LevelGOList()[i]->transform()->GetChild(1)->gameObject();
        EXPECT_EQ(lock->activeSelf(), locked) << "cell " << i;
    }
}

}  // namespace
}  // namespace coretest
