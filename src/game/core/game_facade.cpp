/*
 * Runs the game from start-up through the change of rooms to the ending. Start creates the level
 * system first and the panels after it; the public level operations log an error and stop while
 * that system is missing. LoadLevelScene and PassLevelByDoorOpen both have CanLoadLevel check the
 * target scene before LoadCheckedLevel touches panels, the current level or adverts. Passing a
 * door takes two calls: SetDoorOpen raises a flag, which PassLevelByDoorOpen consumes. The other
 * operations mostly forward to the flowchart, the item bar or ZlSdk, and RegisterCoreTypes
 * publishes many of them by name.
 */
#include "game/core/game_facade.h"
#include "game/core/register_core_types.h"
#include "game/ads/analytics.h"
#include "game/common/named_lookup.h"

#include <charconv>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/type_registry.h"
#include "flowchart/flowchart.h"
#include "game/ads/zl_sdk.h"
#include "game/core/level_event.h"
#include "game/save/level_list_file.h"
#include "game/core/level_system.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/ui_item.h"  // inventory_manager.h reads a Ref<UIItem> inline
#include "game/panels/game_panels.h"
#include "game/panels/panel_stack.h"

namespace {

// The start-up pass: every panel is entered and exited once, so that it is cached and hidden.
constexpr UIPanelType kStartUpOrder[] = {UIPanelType::Level_Panel, UIPanelType::ItemInventoryTab_Panel,
                                         UIPanelType::TiShi_Panel, UIPanelType::CaiDan_Panel,
                                         UIPanelType::AD_Panel,    UIPanelType::Top_Panel,
                                         UIPanelType::Home_Panel};

// Accepts a text only when the whole of it is one int: "7" gives 7, while "7a" stops early, "+7"
// does not start a number for from_chars, and an empty or overflowing text fails too. "-7" does
// parse, so the sign is left to the caller.
std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The load errors of a level's scene, checked before anything changes ("" when it loads).
std::string LevelSceneProblems(const std::string& sceneName) {
    auto file = engine::Engine::Current().resources().FindFile("Scenes/" + sceneName, {".json"});
    if (!file) return "Scenes/" + sceneName + ".json: there is no scene of that name";
    std::string problems;
    // Warnings are left out, so a scene that has only warnings still counts as loadable.
    for (const engine::LoadProblem& p : engine::SceneLoader::Check(*file))
        if (!p.warning) problems += (problems.empty() ? "" : "; ") + p.ToString();
    return problems;
}

// Leaving a room: the bar is emptied and nothing stays picked.
void EmptyTheBar() {
    if (ItemInventoryTab* bar = ItemInventoryTab::Instance()) bar->RemoveAllItem();
}

}  // namespace

GameFacade::GameFacade() = default;
GameFacade::~GameFacade() = default;

AD_Panel* GameFacade::AdPanel() const { return adPanel_.Get(); }

GameFacade* GameFacade::Instance() { return game::FindCachedByName(_instance, "UICanvas", "GameFacade"); }

void GameFacade::Start() {
    // From here Instance() answers from the cache; before this it has to search the scene by name.
    _instance = this;
    // Held in a local until Init has succeeded. A LevelListError therefore leaves mLevelSystem
    // null, the state the other methods test for, rather than a half-filled system.
    auto levels = std::make_unique<LevelSystem>();
    try {
        levels->Init();
    } catch (const LevelListError& e) {
        engine::Debug::LogError(std::string("GameFacade: the game cannot start: ") + e.what());
        engine::Application::Quit(1);
        return;
    }
    mLevelSystem = std::move(levels);

    UIManager* ui = UIManager::Instance();
    // Start-up ends here without a UIManager: the level system is in place, but no panel is
    // entered and AdPanel() stays null.
    if (!ui) return;
    for (UIPanelType type : kStartUpOrder) {
        ui->PushPanel(type);
        ui->PopPanel();
    }
    // Looked up after the start-up pass, which is what caches the panels. The cast gives null if
    // the panel found is of another class.
    adPanel_ = dynamic_cast<AD_Panel*>(ui->FindPanel(UIPanelType::AD_Panel));
    if (IsTest) {
        // The same three panels, in the same order, that LoadCheckedLevel puts up for a room,
        // because a test run begins inside one.
        ui->PushPanel(UIPanelType::AD_Panel);
        ui->PushPanel(UIPanelType::Top_Panel);
        ui->PushPanel(UIPanelType::ItemInventoryTab_Panel);
    } else {
        ui->PushPanel(UIPanelType::Home_Panel);
    }
    if (gameObject()->Parent())
        engine::Debug::LogError("GameFacade: \"UICanvas\" is not a root object and cannot be kept across scenes");
    else
        engine::DontDestroyOnLoad(gameObject());
}

void GameFacade::Update() {
    if (mLevelSystem) mLevelSystem->Update();
    // Without the item catalogue the error is logged once and the picked item is not moved.
    if (IsTest && !inventoryMissing_) {
        if (InventoryManager* items = InventoryManager::Instance()) items->PickItemFollowMouse();
        else inventoryMissing_ = true;
    }
}

Level* GameFacade::GetCurrLevel() {
    if (!mLevelSystem) {
        engine::Debug::LogError("GameFacade: there is no level list");
        return nullptr;
    }
    // The search runs only while no level is current, and its result is remembered. If it finds
    // none, CurrLevel stays null and the next call searches again.
    if (!mLevelSystem->CurrLevel) mLevelSystem->CurrLevel = mLevelSystem->FindCurrLevelInfo();
    return mLevelSystem->CurrLevel;
}

void GameFacade::LoadLevelScene(Level* level, bool IsByKey) {
    if (!level || !mLevelSystem) {
        engine::Debug::LogError(level ? "GameFacade: there is no level list" : "GameFacade: no level to load");
        return;
    }
    // Only a request by key is refused for a locked level here. With IsByKey false the level may
    // still be locked at this point, since LoadCheckedLevel unlocks it after the scene check.
    if (IsByKey && !level->UnLock) return;
    // A room that cannot load changes nothing: no save, no panel, no advert.
    if (!CanLoadLevel(*level)) return;
    LoadCheckedLevel(level, IsByKey);
}

// Expects a non-null level whose scene has passed CanLoadLevel and an existing level system; it
// checks none of these itself.
void GameFacade::LoadCheckedLevel(Level* level, bool IsByKey) {
    // Has to come before the UnLock test below, which reads the flag this update sets. A caller
    // that passes true has either found the level unlocked or done the update itself.
    if (!IsByKey) mLevelSystem->UpdateLevelInfo(level->Id, false, false);
    if (!level->UnLock) return;
    // GetCurrLevel() answers the new room from here on; PassLevelByDoorOpen relies on that when it
    // names its unlock event.
    mLevelSystem->CurrLevel = level;

    if (UIManager* ui = UIManager::Instance()) {
        ui->PopAllPanel();
        ui->PushPanel(UIPanelType::ItemInventoryTab_Panel);
        ui->PushPanel(UIPanelType::AD_Panel);
        ui->PushPanel(UIPanelType::Top_Panel);
    }
    EmptyTheBar();
    engine::SceneManager::LoadScene(level->Name);
    // A test run stops before the adverts and leaves firstLoadLevel untouched.
    if (IsTest) return;
    // The first room loaded by this object comes without an interstitial: of three loads, the
    // second and third ask for one. The banner is asked for on all three. The flag is not saved,
    // so a new run starts over.
    if (firstLoadLevel)
        firstLoadLevel = false;
    else
        ShowInterstitialAd();
    ShowBannerAds();
}

// Does more than answer: on failure it may also rebuild the panel stack, so callers should simply
// return and leave the panels alone.
bool GameFacade::CanLoadLevel(const Level& level) {
    std::string problems = LevelSceneProblems(level.Name);
    if (problems.empty()) return true;
    engine::Debug::LogError("GameFacade: the level " + std::to_string(level.Id) + " \"" + level.Name +
                            "\" cannot be played: " + problems);
    // Leave the player at the level select, whether the click came from there or from a door.
    if (UIManager* ui = UIManager::Instance()) {
        std::vector<BasePanel*> stacked = ui->StackedPanels();
        BasePanel* levelSelect = ui->FindPanel(UIPanelType::Level_Panel);
        // A player already at the level select keeps the stack as it is. Anyone else gets the home
        // panel with the level select above it, and loses the room's items and banner. Testing for
        // an empty stack first keeps back() valid.
        if (stacked.empty() || stacked.back() != levelSelect) {
            EmptyTheBar();
            ui->PopAllPanel();
            ui->PushPanel(UIPanelType::Home_Panel);
            ui->PushPanel(UIPanelType::Level_Panel);
            HideBannerAds();
        }
    }
    return false;
}

void GameFacade::ShowEnding() {
    EmptyTheBar();
    if (UIManager* ui = UIManager::Instance()) {
        ui->PopAllPanel();
        ui->PushPanel(UIPanelType::Home_Panel);
        // Asked only after the push, so that the home panel is already entered when it switches to
        // the ending.
        if (auto* home = dynamic_cast<Home_Panel*>(ui->FindPanel(UIPanelType::Home_Panel))) home->ShowEnding();
    }
    // The home scene takes the room away and brings the home screen back.
    engine::SceneManager::LoadScene("Home");
}

void GameFacade::PassLevelByDoorOpen() {
    if (!isDoorOpen) return;
    // Cleared before the checks that can fail, so one SetDoorOpen pays for one attempt: if the
    // next room cannot load, the door has to be opened again.
    isDoorOpen = false;
    if (!mLevelSystem) {
        engine::Debug::LogError("GameFacade: there is no level list");
        return;
    }
    if (!IsTest) {
        Level* current = GetCurrLevel();
        if (!current) {
            engine::Debug::LogError("GameFacade: the door was passed with no current level");
            return;
        }
        int id = current->Id;
        // Given the current id, this lookup is used as the way to the following level: with
        // current id 3 the result is taken to be level 4, matching the id + 1 updated below. Null
        // means the list has ended.
        Level* next = mLevelSystem->FindLevelById(id);
        if (!next) {
            // The last room: the level stays marked to continue and the player sees the ending.
            engine::Debug::Log("game", "the door of the last level was passed: the game is finished");
            // Marked passed, so that a level a later version adds after it opens for this player.
            current->Passed = true;
            // Follows the change to Passed because this update is what saves the level's state.
            mLevelSystem->UpdateLevelInfo(id, false, false);
            ShowEnding();
            return;
        }
        // Checked before the update below, so a room that cannot load is not unlocked or marked to
        // continue.
        if (!CanLoadLevel(*next)) return;
        mLevelSystem->UpdateLevelInfo(id + 1, false, false);
        // Passes true because the update has just been made; false would repeat it.
        LoadCheckedLevel(next, true);
    } else {
        // A test run may begin in any level scene with nothing recorded as current, so the level
        // is worked out from the name of the running scene.
        std::string running = engine::SceneManager::ActiveSceneName();
        Level* level = mLevelSystem->FindLevelbyName(running);
        Level* next = level ? mLevelSystem->FindLevelById(level->Id) : nullptr;
        if (!next) {
            engine::Debug::LogWarning("GameFacade: the scene \"" + running + "\" has no next level in the list");
            return;
        }
        // False lets LoadLevelScene unlock the level as part of loading; it also makes the scene
        // check that the other branch makes for itself.
        LoadLevelScene(next, false);
    }
    // One unlock event a passage, named after the level now current.
    if (Level* now = GetCurrLevel()) EXAnalysis::CustomEvent("解锁关卡 " + std::to_string(now->Id));
}

void GameFacade::SetDoorOpen() { isDoorOpen = true; }

void GameFacade::StoreItem(const std::string& id) {
    // Runs before the id is parsed, so the block is started whatever the id turns out to be.
    BlockStartExecution("GetClip");
    std::optional<int> itemId = ParseDecimal(id);
    if (!itemId) {
        engine::Debug::LogWarning("GameFacade.StoreItem: \"" + id + "\" is not a decimal item id");
        return;
    }
    if (ItemInventoryTab* bar = ItemInventoryTab::Instance()) bar->StoreItem(*itemId);
}

flowchart::Block* GameFacade::FindDataFCBlock(const std::string& blockName) {
    if (!DataFlowchart) {
        engine::Debug::LogError("GameFacade has no DataFlowchart");
        return nullptr;
    }
    return DataFlowchart->FindBlock(blockName);
}

void GameFacade::BlockStartExecution(const std::string& blockName) {
    // The lookup covers both a missing flowchart and an unknown name, so ExecuteBlock is reached
    // only with a block that exists.
    if (FindDataFCBlock(blockName)) DataFlowchart->ExecuteBlock(blockName);
}

void GameFacade::SetIsAllTrueMatch(flowchart::Flowchart* flowchart) {
    if (!flowchart) {
        engine::Debug::LogError("GameFacade.SetIsAllTrueMatch: no flowchart");
        return;
    }
    flowchart->SetBooleanVariable("IsAllTrueMatch", true);
}

// Touches neither panels, the current level nor adverts, so rooms should be entered through
// LoadLevelScene instead.
void GameFacade::LoadScene(const std::string& sceneName) { engine::SceneManager::LoadSceneAsync(sceneName); }

// These forwards need no null test, as ZlSdk creates an instance when the scene has none. With the
// advertisements off the calls have no effect beyond their log note.
void GameFacade::ShowInterstitialAd() { ZlSdk::Instance()->ShowIntertertalAd(); }
void GameFacade::ShowBannerAds() { ZlSdk::Instance()->ShowBannerAd(); }
void GameFacade::HideBannerAds() { ZlSdk::Instance()->HideBannerAd(); }
void GameFacade::ShowCubeAd() { ZlSdk::Instance()->ShowCubeAd(); }
void GameFacade::HideCubeAd() { ZlSdk::Instance()->HideCubeAd(); }
void GameFacade::LoadCubeAd() { ZlSdk::Instance()->LoadCubeAd(); }
void GameFacade::OnWatchAd_ByGetTextTipBtn() { ZlSdk::Instance()->OnWatchAd_ByGetTextTipBtn(); }
void GameFacade::OnWatchAd_ByGetAnswerTipBtn() { ZlSdk::Instance()->OnWatchAd_ByGetAnswerTipBtn(); }
void GameFacade::OnWatchAd_ByOpenTishiPanel() { ZlSdk::Instance()->OnWatchAd_ByOpenTishiPanel(); }

// The strings are the names other data refers to. A C++ member can be renamed freely as long as
// its string stays the same; changing the string breaks whatever uses the old name.
void RegisterCoreTypes(engine::TypeRegistry& r) {
    r.Register<GameFacade, engine::MonoBehaviour>("GameFacade")
        .Field("IsTest", &GameFacade::IsTest, "Start straight in a level scene: no home screen, no adverts")
        .Field("DataFlowchart", &GameFacade::DataFlowchart, "The flowchart whose blocks play the shared sounds")
        .Method("PassLevelByDoorOpen", &GameFacade::PassLevelByDoorOpen)
        .Method("SetDoorOpen", &GameFacade::SetDoorOpen)
        .Method("StoreItem", &GameFacade::StoreItem)
        .Method("BlockStartExecution", &GameFacade::BlockStartExecution)
        .Method("LoadScene", &GameFacade::LoadScene)
        .Method("ShowInterstitialAd", &GameFacade::ShowInterstitialAd)
        .Method("ShowBannerAds", &GameFacade::ShowBannerAds)
        .Method("HideBannerAds", &GameFacade::HideBannerAds)
        .Method("ShowCubeAd", &GameFacade::ShowCubeAd)
        .Method("HideCubeAd", &GameFacade::HideCubeAd)
        .Method("LoadCubeAd", &GameFacade::LoadCubeAd)
        .Method("OnWatchAd_ByGetTextTipBtn", &GameFacade::OnWatchAd_ByGetTextTipBtn)
        .Method("OnWatchAd_ByGetAnswerTipBtn", &GameFacade::OnWatchAd_ByGetAnswerTipBtn)
        .Method("OnWatchAd_ByOpenTishiPanel", &GameFacade::OnWatchAd_ByOpenTishiPanel);
    r.Register<LevelEvent, engine::MonoBehaviour>("LevelEvent").Method("OnClickLevelBt", &LevelEvent::OnClickLevelBt);
}
