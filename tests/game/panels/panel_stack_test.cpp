// The panel stack: notification order, fetching by scene object name, and the panel list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/ui_helpers/dictionary_extension.h"
#include "game/panels/panel_stack.h"
#include "game/panels/register_panel_types.h"
#include "game/ui_helpers/register_ui_helper_types.h"

namespace {

// Shared by the panels and the tests: a hook appends the panel's name and the hook's name, so the
// order of the entries is the order of notification. It is a global that outlives a test, which is
// why the fixture clears it before it builds its scene.
std::vector<std::string> calls;

// Stands in for a real panel on a scene object. name() is the name of the object it sits on, as
// the check on "AD_Panel" below relies on, so one class serves for all the panels and an entry
// such as "Top_Panel.Pause" still tells which one was called.
class RecordingPanel : public BasePanel {
public:
    void OnEnter() override { calls.push_back(name() + ".Enter"); }
    void OnPause() override { calls.push_back(name() + ".Pause"); }
    void OnResume() override { calls.push_back(name() + ".Resume"); }
    void OnExit() override { calls.push_back(name() + ".Exit"); }
};

class PanelStack : public ::testing::Test {
protected:
    engine::Engine engine;
    UIManager* ui = nullptr;

    PanelStack() {
        calls.clear();
        RegisterUiHelperTypes(engine.registry());
        RegisterPanelTypes(engine.registry());
        engine.resources().AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");
        // The manager is reached through a static Instance(), so it is reset here and again in the
        // destructor to keep one test's stack and fetched panels out of the next.
        UIManager::Reset();
        // The names must match the UIPanelType values, because panels are fetched by object name.
        // TiShi_Panel is left out on purpose: the test of a panel without its scene object depends
        // on that gap.
        for (const char* name : {"Level_Panel", "Top_Panel", "CaiDan_Panel", "Home_Panel", "AD_Panel"})
            engine::GameObject::Create(name)->AddComponent<RecordingPanel>();
        ui = UIManager::Instance();
    }
    // The body of a destructor runs before the members are destroyed, so the manager is reset
    // while the engine and its scene objects still exist.
    ~PanelStack() override { UIManager::Reset(); }
};

TEST_F(PanelStack, PushPausesTheTopThenEntersAndPopExitsThenResumes) {
    ASSERT_NE(ui, nullptr);
    ui->PushPanel(UIPanelType::Top_Panel);
    ui->PushPanel(UIPanelType::CaiDan_Panel);
    ui->PopPanel();
    ui->PopPanel();
    // Two panels were pushed, so this third pop meets an empty stack. The expected list ends with
    // Top_Panel.Exit, which shows that it calls no hook.
    ui->PopPanel();  // empty: nothing
    EXPECT_EQ(calls, (std::vector<std::string>{"Top_Panel.Enter", "Top_Panel.Pause", "CaiDan_Panel.Enter",
                                               "CaiDan_Panel.Exit", "Top_Panel.Resume", "Top_Panel.Exit"}));
}

TEST_F(PanelStack, APanelPushedTwiceStandsTwiceAndPopAllExitsEveryEntryFromTheTop) {
    ui->PushPanel(UIPanelType::Home_Panel);
    ui->PushPanel(UIPanelType::Home_Panel);
    EXPECT_EQ(ui->StackedPanels().size(), 2u);
    for (auto type : {UIPanelType::Level_Panel, UIPanelType::AD_Panel, UIPanelType::Top_Panel}) ui->PushPanel(type);
    // Drops the entries written by the five pushes, so the comparison below covers the popping
    // alone.
    calls.clear();
    ui->PopAllPanel();
    EXPECT_TRUE(ui->StackedPanels().empty());
    // Five entries give five exits. After an exit the entry beneath resumes, four times here, and
    // the last exit has nothing left to resume, which makes nine calls. Home_Panel shows up twice
    // because it holds two places on the stack, although it is a single object.
    EXPECT_EQ(calls, (std::vector<std::string>{"Top_Panel.Exit", "AD_Panel.Resume", "AD_Panel.Exit", "Level_Panel.Resume",
                                               "Level_Panel.Exit", "Home_Panel.Resume", "Home_Panel.Exit",
                                               "Home_Panel.Resume", "Home_Panel.Exit"}));
}

// Fixes the order inside a push: the current top is paused first and the new panel is fetched
// after that. When the fetch fails, Top_Panel has had its Pause, no Enter follows, and the stack
// keeps its one entry.
TEST_F(PanelStack, APanelWithoutItsSceneObjectIsNotPushedButTheTopWasPausedAlready) {
    ui->PushPanel(UIPanelType::Top_Panel);
    engine::LogCapture log;
    ui->PushPanel(UIPanelType::TiShi_Panel);
    EXPECT_EQ(calls.back(), "Top_Panel.Pause");
    EXPECT_EQ(ui->StackedPanels().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"TiShi_Panel\""));
    EXPECT_EQ(ui->FindPanel(UIPanelType::TiShi_Panel), nullptr) << "never fetched";
}

TEST_F(PanelStack, FindPanelAnswersAPanelFetchedOnceEvenWhenTheStackIsEmpty) {
    ui->PushPanel(UIPanelType::AD_Panel);
    ui->PopPanel();
    // Popping takes the panel off the stack but not out of the set of fetched panels, so the
    // lookup still answers. TiShi_Panel in the test above gives null because its fetch never
    // succeeded.
    BasePanel* ad = ui->FindPanel(UIPanelType::AD_Panel);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->name(), "AD_Panel");
    // Counts the entries of the panel list loaded from the assets, not the scene's objects, of
    // which the fixture makes five. Adding a panel to that list changes this number.
    EXPECT_EQ(ui->PanelPaths().size(), 7u);
    std::map<UIPanelType, BasePanel*> empty;
    EXPECT_EQ(DictionaryExtension::TryGet(empty, UIPanelType::AD_Panel), nullptr);
}

// A bad list is rejected with an exception that names the place as a path into the JSON. The index
// counts from zero, so a repeat in the second entry is reported at /infoList/1. Matching is by
// substring, which leaves room for a prefix such as the file name.
TEST(PanelList, RejectsWrongCaseUnknownAndRepeatedTypesWithThePlace) {
    struct Row {
        const char* text;
        const char* message;
    } rows[] = {
        {R"({"infoList":[{"panelTypeString":"level_panel","path":"a"}]})", "at /infoList/0/panelTypeString: unknown panel type \"level_panel\""},
        {R"({"infoList":[{"panelTypeString":"Top_Panel"},{"panelTypeString":"Top_Panel"}]})", "at /infoList/1/panelTypeString: panel type \"Top_Panel\" listed twice"},
        {R"({"infoList":{}})", "at /: expected an object"},
        {R"({"infoList":[)", "at /: not JSON"},
    };
    for (auto& r : rows) {
        try {
            // Parse has to throw here. If it returns, the next line records a failure and the loop
            // goes on to the remaining rows.
            UIManager::UIPanelTypeJson::Parse(r.text, "UIPanelType.json");
            ADD_FAILURE() << r.text << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
        }
    }
    // The three leading bytes are the UTF-8 byte order mark, which must be skipped before parsing.
    // The extra key "x" must be ignored rather than rejected.
    auto list = UIManager::UIPanelTypeJson::Parse("\xEF\xBB\xBF{\"infoList\":[{\"panelTypeString\":\"TiShi_Panel\",\"path\":\"p\",\"x\":1}]}", "f");
    ASSERT_EQ(list.infoList.size(), 1u);
    EXPECT_EQ(list.infoList[0].panelType, UIPanelType::TiShi_Panel);
}

}  // namespace
