/*
 * Gives the panels their content and their reactions to the stack's notifications. The overrides
 * of OnEnter and OnPause do their own work first and then call the FadingPanel version, so a
 * panel's content is set before it becomes visible. Button handlers leave the stack alone: they
 * load a scene, ask the game root for something or open a web page. Missing scene references are
 * logged or skipped, and the rest of the panel still works.
 */
#include "game/panels/game_panels.h"

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/ui_item.h"
#include "game/level/game_root.h"
#include "game/level/level.h"
#include "game/panels/level_pages.h"

namespace {
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";
constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/dev?id=";
}  // namespace

void FadingPanel::Start() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

// Looks the group up again while none is held, so a panel entered before its Start has run can
// still be shown. With no group the callers change nothing, and the error is logged on each
// attempt.
engine::CanvasGroup* FadingPanel::Fader() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) engine::Debug::LogError("panel \"" + name() + "\" has no CanvasGroup to show or hide it");
    return canvasGroup.Get();
}

void FadingPanel::Show() {
    if (engine::CanvasGroup* fader = Fader()) {
        fader->set_alpha(1.0f);
        fader->set_blocksRaycasts(true);
    }
}

void FadingPanel::OnExit() {
    if (engine::CanvasGroup* fader = Fader()) {
        fader->set_blocksRaycasts(false);
        fader->set_alpha(0.0f);
    }
}

// OnPause hides nothing here, so a panel built with false simply keeps the look it had when it was
// covered.
void FadingPanel::OnResume() {
    if (showOnResume_) Show();
}

void Level_Panel::OnEnter() {
    // A panel without LevelPages is still shown, just without turning a page.
    if (auto* pages = GetComponent<LevelPages>()) pages->ShowPageOfContinuedLevel();
    FadingPanel::OnEnter();
}

void CaiDan_Panel::OnClickZhuYeBtn() {
    // Nothing picked follows the player out of the room.
    if (InventoryManager* items = InventoryManager::Instance()) items->ClearSelection();
    if (ItemInventoryTab* bar = ItemInventoryTab::Instance()) bar->SHowAllSlot();
    engine::SceneManager::LoadScene("Home");
}

void TiShi_Panel::Start() {
    FadingPanel::Start();
    if (!OK_Bt) {
        engine::Debug::LogError("TiShi_Panel has no OK_Bt");
        return;
    }
    // The game root is looked up at each click instead of being captured, so a click while there
    // is none does nothing.
    OK_Bt->onClick.AddListener([] {
        if (GameRoot* game = GameRoot::Instance()) game->OnWatchAd_ByGetAnswerTipBtn();
    });
}

void Top_Panel::OnEnter() {
    GameRoot* game = GameRoot::Instance();
    // Without a game root or a level the old text stays and an error is logged, but the panel is
    // still shown.
    Level* level = game ? game->GetCurrLevel() : nullptr;
    if (!CurrLevel_Text)
        engine::Debug::LogError("Top_Panel has no CurrLevel_Text");
    else if (!level)
        engine::Debug::LogError("Top_Panel: there is no current level to show");
    else
        CurrLevel_Text->set_text(std::to_string(level->Id));
    FadingPanel::OnEnter();
}

void Home_Panel::ShowEnding() {
    if (!Ending_Text) {
        engine::Debug::LogError("Home_Panel has no Ending_Text: the ending is not shown");
        return;
    }
    Ending_Text->gameObject()->SetActive(true);
}

void Home_Panel::OnPause() {
    // OnResume does not turn the message on again; that takes another ShowEnding.
    if (Ending_Text) Ending_Text->gameObject()->SetActive(false);
    FadingPanel::OnPause();
}

void Home_Panel::OnClickDianZanBtn() { engine::Application::OpenURL(kStorePage + PackName); }
void Home_Panel::OnClickShouBingBtn() { engine::Application::OpenURL(kDeveloperPage + DeveloperId); }
