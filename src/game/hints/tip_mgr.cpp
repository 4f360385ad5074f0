#include "game/hints/tip_mgr.h"
#include "game/hints/register_hints_types.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/json_text.h"
#include "game/save/list_merge.h"
#include "game/save/tip_list_file.h"
#include "game/ui_helpers/game_tool.h"
#include "game/ui_helpers/localization.h"
#include "game/panels/panel_stack.h"
#include "game/ui_helpers/texture_cache.h"
#include "game/level/game_root.h"
#include "game/level/level.h"

namespace {
constexpr const char* kAssetPath = "Jsons/Tip";
constexpr const char* kTipSheet = "Sprites/Tip";
}  // namespace

void TipMgr::Start() {
    tips_.clear();
    tipEventList_.clear();
    if (LoadTips()) DataBindTips();
}

bool TipMgr::LoadTips() {
    filePath = engine::Application::persistentDataPath() + "/Tip.json";
    auto asset = engine::Resources::Load(kAssetPath);
    if (!asset) {
        engine::Debug::LogError(std::string("TipMgr: the built-in hint list \"") + kAssetPath + "\" is missing; no hints");
        return false;
    }
    std::string assetText(game::StripBom(asset->text()));
    auto assetFile = engine::Engine::Current().resources().FindFile(kAssetPath, {".json"});
    const std::string assetName = assetFile ? *assetFile : asset->path;
    // The built-in list is read and checked first, so that a broken one is never copied to the
    // data folder.
    std::vector<Tip> builtIn;
    try {
        builtIn = ReadTipList(assetText, assetName);
        CheckTipList(builtIn, assetName);
    } catch (const TipListError& e) {
        engine::Debug::LogError(std::string("TipMgr: ") + e.what() + "; no hints");
        return false;
    }
    file_ = ProgressFile(filePath, "the hint progress");
    tips_ = file_.Load<std::vector<Tip>>(
        builtIn, std::string(game::kUtf8Bom) + assetText,
        [&](const std::string& text, const std::string& path) {
            std::vector<Tip> saved = ReadTipList(text, path);
            CheckTipList(saved, path);
            return MergeTipList(std::move(saved), builtIn);
        },
        WriteTipList);
    return true;
}

void TipMgr::DataBindTips() {
    engine::Transform* grid = ChangTip_Grid.Get();
    if (!grid) {
        engine::Debug::LogError("TipMgr has no ChangTip_Grid: the hint entries are not built");
        return;
    }
    PTextureMgr* sprites = PTextureMgr::Instance();
    for (Tip& tip : tips_) {
        engine::GameObject* entry = GameTool::InstantiateGO(Tip_ImgPrefab);
        if (!entry) return;
        entry->transform()->SetParent(grid, false);
        entry->transform()->set_localScale({1, 1, 1});
        if (auto* image = entry->GetComponent<engine::Image>(); image && sprites)
            image->set_sprite(sprites->LoadAtlasSprite(kTipSheet, tip.TipImg));
        if (entry->transform()->childCount() > 0)
            if (auto* text = entry->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>())
                text->set_text(LTLocalization::GetText(std::to_string(tip.Id)));
        auto* event = entry->GetComponent<TipEvent>();
        if (!event) {
            engine::Debug::LogError("the hint entry \"" + Tip_ImgPrefab + "\" has no TipEvent");
            continue;
        }
        event->tip = &tip;
        tipEventList_.emplace_back(event);
    }
}

void TipMgr::UpdateTipInfo(int levelId) {
    for (Tip& tip : tips_)
        if (tip.Level == levelId) tip.UnLock = true;
    // A failed save keeps the old file; the unlocked hints stay in memory and the player is told.
    file_.Save(WriteTipList(tips_));
}

void TipMgr::OnClickTipBtn() {
    GameRoot* game = GameRoot::Instance();
    Level* level = game ? game->GetCurrLevel() : nullptr;
    if (!level) {
        engine::Debug::LogError("TipMgr.OnClickTipBtn: there is no current level");
        return;
    }
    for (auto& ref : tipEventList_) {
        TipEvent* entry = ref.Get();
        if (!entry || !entry->tip) continue;
        if (entry->tip->Level != level->Id) {
            entry->gameObject()->SetActive(false);
            continue;
        }
        if (!entry->tip->UnLock) {
            ShowXuWenPanel();
            return;
        }
        ShowTipPanel();
        entry->gameObject()->SetActive(true);
    }
}

void TipMgr::SetActive(engine::Transform* view, const char* name, bool active) {
    if (view)
        view->gameObject()->SetActive(active);
    else
        engine::Debug::LogError(std::string("TipMgr has no ") + name);
}

void TipMgr::ShowXuWenPanel() {
    SetActive(BG.Get(), "BG", false);
    SetActive(XunWenTran.Get(), "XunWenTran", true);
}

void TipMgr::ShowTipPanel() {
    SetActive(XunWenTran.Get(), "XunWenTran", false);
    SetActive(BG.Get(), "BG", true);
}

void TipMgr::OnClickOKBtn() {
    if (UIManager* ui = UIManager::Instance()) ui->PopPanel();
    if (GameRoot* game = GameRoot::Instance()) game->OnWatchAd_ByGetAnswerTipBtn();
}

Tip* TipMgr::FindTipById(int id) {
    for (Tip& tip : tips_)
        if (tip.Id == id) return &tip;
    return nullptr;
}

void RegisterHintsTypes(engine::TypeRegistry& r) {
    r.Register<TipEvent, engine::MonoBehaviour>("TipEvent");
    r.Register<TipMgr, engine::MonoBehaviour>("TipMgr")
        .Field("XunWenTran", &TipMgr::XunWenTran, "The ask view, shown while the level's hints are locked")
        .Field("ChangTip_Grid", &TipMgr::ChangTip_Grid, "The grid that holds the hint entries")
        .Field("BG", &TipMgr::BG, "The hint list view")
        .Field("Tip_ImgPrefab", &TipMgr::Tip_ImgPrefab, "The hint entry template (a prefab resource path)")
        .Method("OnClickTipBtn", &TipMgr::OnClickTipBtn)
        .Method("OnClickOKBtn", &TipMgr::OnClickOKBtn);
}
