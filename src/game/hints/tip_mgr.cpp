/*
 * Runs the hint window: it loads the hints, builds their entries, follows the player's progress in
 * the room and draws each entry as done, plain or folded. Start loads the list, binds the entries
 * and then loads the steps; Update begins a visit when the remembered root object is gone and
 * polls RoomProgress during it. OnClickTipBtn chooses between the ask view and the list, and
 * ShowProgress styles the entries from the progress. Entries point into tips_, so that vector must
 * not be resized or replaced while they are in use.
 */
#include "game/hints/tip_mgr.h"
#include "game/hints/register_hints_types.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/transform.h"
#include "engine/type_registry.h"
#include "engine/ui/button.h"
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
constexpr const char* kStepsPath = "Jsons/TipSteps";
constexpr float kDoneImageAlpha = 0.35f;
constexpr float kDoneTextAlpha = 0.5f;

// The name may be a path such as "Fold/Label". Null means the prefab lacks that part, and callers
// then skip it.
engine::GameObject* Child(engine::Component* entry, const char* name) {
    engine::Transform* t = entry->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}
}  // namespace

void TipEvent::ShowAs(TipShown shown) {
    shown_ = shown;
    auto* image = GetComponent<engine::Image>();
    engine::Text* text = nullptr;
    if (transform()->childCount() > 0) text = transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    // The original colours are taken once, before the first fade. Reading them on each call would
    // compound the fading: a second Done would give 0.35 * 0.35, about 0.12, of the image's alpha.
    if (!coloursTaken_) {
        if (image) imageColour_ = image->color();
        if (text) textColour_ = text->color();
        coloursTaken_ = true;
    }
    auto faded = [](engine::Color c, float a) { return engine::Color(c.r, c.g, c.b, c.a * a); };
    // A folded entry's image is made transparent instead of its object being switched off, because
    // that would hide the Fold child as well.
    const float imageAlpha = shown == TipShown::Done ? kDoneImageAlpha : shown == TipShown::Folded ? 0.0f : 1.0f;
    if (image) image->set_color(faded(imageColour_, imageAlpha));
    if (text) {
        text->set_color(faded(textColour_, shown == TipShown::Done ? kDoneTextAlpha : 1.0f));
        text->gameObject()->SetActive(shown != TipShown::Folded);
    }
    if (auto* done = Child(this, "Done")) done->SetActive(shown == TipShown::Done);
    if (auto* fold = Child(this, "Fold")) fold->SetActive(shown == TipShown::Folded);
}

void TipMgr::Start() {
    tips_.clear();
    // Cleared together with tips_, since the old entries point into that list.
    tipEventList_.clear();
    if (LoadTips()) DataBindTips();
    LoadSteps();
}

void TipMgr::LoadSteps() {
    // Emptied first, so that a failed load leaves no earlier steps behind. With no finished hints
    // to report, ShowProgress then shows the first hint plain and folds the rest.
    steps_ = {};
    auto asset = engine::Resources::Load(kStepsPath);
    if (!asset) {
        engine::Debug::LogError(std::string("TipMgr: the hint steps \"") + kStepsPath +
                                "\" are missing; the hint window does not follow the rooms");
        return;
    }
    try {
        steps_ = ReadTipSteps(asset->text(), asset->path);
    } catch (const TipStepsError& e) {
        engine::Debug::LogError(std::string("TipMgr: ") + e.what() + "; the hint window does not follow the rooms");
    }
}

void TipMgr::Update() {
    // The scene's first root object marks the visit: when its reference reads null, the room has
    // gone and a new visit starts.
    if (!visitRoot_.Get()) BeginVisit();
    if (visitLevel_) progress_.Poll();
}

void TipMgr::BeginVisit() {
    progress_.Clear();
    unfolded_.clear();
    // Zero stands for no room to follow; Update then does not poll.
    visitLevel_ = 0;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // visitRoot_ is still unset here, so the next Update tries again.
    if (!scene || scene->rootCount() == 0) return;
    std::vector<engine::GameObject*> roots = scene->GetRootGameObjects();
    // Set before the level is checked, so a scene that is not the current level's room is examined
    // once and not on every frame.
    visitRoot_ = roots.front();
    GameRoot* game = GameRoot::Instance();
    Level* level = game ? game->GetCurrLevel() : nullptr;
    if (!level || level->Name != scene->name()) return;
    visitLevel_ = level->Id;
    std::vector<int> ids;
    // Collected in list order, the order in which the entries are built, so that DoneCount can be
    // compared with an entry's position in ShowProgress.
    for (const Tip& tip : tips_)
        if (tip.Level == level->Id) ids.push_back(tip.Id);
    // The room's load check: a condition naming what the room lacks is reported and left out.
    std::set<std::string> skip;
    const std::string sceneFile = "Scenes/" + scene->name() + ".json";
    if (auto file = engine::Engine::Current().resources().FindFile("Scenes/" + scene->name(), {".json"})) {
        try {
            for (const TipStepProblem& problem :
                 CheckRoomSteps(steps_, ids, engine::SceneLoader::ReadJsonFile(*file), sceneFile)) {
                engine::Debug::LogError("TipMgr: " + problem.ToString());
                skip.insert(problem.place);
            }
        } catch (const engine::SceneLoadError& e) {
            // A scene file that cannot be read is only reported: skip stays empty and the visit
            // starts with all its conditions.
            engine::Debug::LogError(std::string("TipMgr: ") + e.what());
        }
    }
    progress_.Begin(ids, steps_, roots, skip);
}

bool TipMgr::LoadTips() {
    filePath = engine::Application::persistentDataPath() + "/Tip.json";
    auto asset = engine::Resources::Load(kAssetPath);
    if (!asset) {
        engine::Debug::LogError(std::string("TipMgr: the built-in hint list \"") + kAssetPath + "\" is missing; no hints");
        return false;
    }
    // The mark is removed here because the Load call below puts one in front; otherwise a marked
    // file would carry two.
    std::string assetText(game::StripBom(asset->text()));
    auto assetFile = engine::Engine::Current().resources().FindFile(kAssetPath, {".json"});
    // Used in error messages: the file actually found, or else the asset's own path.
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
            // A saved list passes the same reading and checking as the built-in one before the two
            // are merged, so a bad one throws before it can reach tips_.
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
    // Taken by reference, because the address stored in the entry must be that of the element in
    // tips_ and not of a loop copy.
    for (Tip& tip : tips_) {
        engine::GameObject* entry = GameTool::InstantiateGO(Tip_ImgPrefab);
        // All entries use the same prefab, so when one cannot be made the loop ends.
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
            // The object stays in the grid but is not listed, so the later passes over
            // tipEventList_ leave it alone.
            continue;
        }
        event->tip = &tip;
        if (auto* fold = Child(event, "Fold")) {
            if (auto* label = Child(event, "Fold/Label"))
                if (auto* text = label->GetComponent<engine::Text>()) text->set_text(LTLocalization::GetText("hint_folded"));
            if (auto* button = fold->GetComponent<engine::Button>()) {
                // The listener holds a checked reference and a copy of the id, so a click that
                // comes after the manager is gone does nothing.
                engine::Ref<TipMgr> self(this);
                const int id = tip.Id;
                button->onClick.AddListener([self, id] {
                    if (TipMgr* mgr = self.Get()) mgr->UnfoldTip(id);
                });
            }
        }
        tipEventList_.emplace_back(event);
    }
}

// Unlocks all hints of the level at once and writes the whole list. Nothing is redrawn here; an
// open window changes at the next OnClickTipBtn.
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
    // Hides the entries of other levels and shows those of this one. The first locked entry of the
    // level switches to the ask view and ends the call, so later entries keep the state they had.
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
    // Looks only at the level's first hint in tips_, then stops. This is reached when no listed
    // entry was locked, which is also the case when the level has no entries, so UnLock is tested
    // again.
    for (const Tip& tip : tips_)
        if (tip.Level == level->Id) {
            if (tip.UnLock) ShowProgress(level->Id);
            break;
        }
}

// Styles the level's entries by position. With five hints and done = 2, entries 0 and 1 are Done,
// 2 is Plain, and 3 and 4 are Folded unless the player has unfolded them.
void TipMgr::ShowProgress(int levelId) {
    // Polling here brings the window up to date with changes made since the last Update. For a
    // level other than the visited one, done is 0.
    if (visitLevel_ == levelId) progress_.Poll();
    const int done = visitLevel_ == levelId ? progress_.DoneCount() : 0;
    int index = 0;
    for (auto& ref : tipEventList_) {
        TipEvent* entry = ref.Get();
        if (!entry || !entry->tip || entry->tip->Level != levelId) continue;
        if (index < done)
            entry->ShowAs(TipShown::Done);
        else if (index == done || unfolded_.count(entry->tip->Id))
            entry->ShowAs(TipShown::Plain);
        else
            entry->ShowAs(TipShown::Folded);
        // Counts only this level's entries, as RoomProgress does with its hints.
        ++index;
    }
}

void TipMgr::UnfoldTip(int id) {
    // Remembered until the next BeginVisit, so the hint is still plain when the window is opened
    // again.
    unfolded_.insert(id);
    for (auto& ref : tipEventList_)
        if (TipEvent* entry = ref.Get(); entry && entry->tip && entry->tip->Id == id) entry->ShowAs(TipShown::Plain);
}

// The name serves only the error message for a view that was never assigned.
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

// Returns a pointer into tips_, valid as long as that vector is not changed in size, or null for
// an unknown id.
Tip* TipMgr::FindTipById(int id) {
    for (Tip& tip : tips_)
        if (tip.Id == id) return &tip;
    return nullptr;
}

void RegisterHintsTypes(engine::TypeRegistry& r) {
    // Registered without fields: the entry's tip pointer is set in code by DataBindTips.
    r.Register<TipEvent, engine::MonoBehaviour>("TipEvent");
    r.Register<TipMgr, engine::MonoBehaviour>("TipMgr")
        .Field("XunWenTran", &TipMgr::XunWenTran, "The ask view, shown while the level's hints are locked")
        .Field("ChangTip_Grid", &TipMgr::ChangTip_Grid, "The grid that holds the hint entries")
        .Field("BG", &TipMgr::BG, "The hint list view")
        .Field("Tip_ImgPrefab", &TipMgr::Tip_ImgPrefab, "The hint entry template (a prefab resource path)")
        .Method("OnClickTipBtn", &TipMgr::OnClickTipBtn)
        .Method("OnClickOKBtn", &TipMgr::OnClickOKBtn)
        .Method("UnfoldTip", &TipMgr::UnfoldTip);
}
