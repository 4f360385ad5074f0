/*
 * Loads the levels, builds a grid cell for each and keeps list, cells and save file in step as the
 * player advances. Init runs LoadLevels first, because the cells are bound to entries of the
 * loaded list. Each LevelEvent holds a raw pointer into levels_, so that vector must not be
 * reallocated while cells are in use. UpdateLevelInfo changes the entries, then the cells, and
 * finally writes the whole list.
 */
#include "game/core/level_system.h"

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/json_text.h"
#include "game/core/level_event.h"
#include "game/save/level_list_file.h"
#include "game/save/list_merge.h"
#include "game/ui_helpers/game_tool.h"
#include "game/ui_helpers/localization.h"
#include "game/ui_helpers/texture_cache.h"

namespace {

constexpr const char* kAssetPath = "Jsons/Level";
constexpr const char* kCellPrefab = "Prefabs/Level";
constexpr const char* kGridName = "ChangLevel_Grid";

// The cell's children, by index.
constexpr int kPicture = 0;
constexpr int kLock = 1;
constexpr int kNumber = 2;
constexpr int kContinueMark = 3;

// Logs an error and gives null when the prefab has too few children, so callers skip that part of
// the cell and carry on.
engine::GameObject* CellChild(engine::GameObject* cell, int index) {
    engine::Transform* t = cell->transform();
    if (index >= t->childCount()) {
        engine::Debug::LogError("level cell \"" + cell->name() + "\" has no child " + std::to_string(index));
        return nullptr;
    }
    return t->GetChild(index)->gameObject();
}

void SetChildActive(engine::GameObject* cell, int index, bool active) {
    if (engine::GameObject* child = CellChild(cell, index)) child->SetActive(active);
}

}  // namespace

void LevelSystem::Init() {
    IGameSystem::Init();
    // Both lists are emptied together, since the cell references belong to the entries being
    // replaced.
    levels_.clear();
    levelGOList_.clear();
    LoadLevels();

    engine::Transform* grid = ChangLevel_Grid();
    // The levels are already loaded here, so lookups and progress still work without a grid.
    if (!grid) {
        engine::Debug::LogError(std::string("no scene object \"") + kGridName + "\": the level grid is not built");
        return;
    }
    // Iterates by reference because the address of the entry itself is stored in the cell below; a
    // copy would leave a dangling pointer.
    for (Level& level : levels_) {
        engine::GameObject* cell = GameTool::InstantiateGO(kCellPrefab);
        // A prefab that gives no object ends the build, as the remaining levels would use the same
        // prefab.
        if (!cell) return;
        DataBind(cell, level);
        cell->transform()->SetParent(grid, false);
        // Position and scale are set after parenting, so they are relative to the grid.
        cell->transform()->set_localPosition({0, 0, 0});
        cell->transform()->set_localScale({1, 1, 1});
        auto* event = cell->GetComponent<LevelEvent>();
        if (!event) {
            engine::Debug::LogError(std::string("the level cell \"") + kCellPrefab + "\" has no LevelEvent");
            // The cell stays in the grid with its picture and number, but is not listed, so
            // UpdateLevelInfo does not refresh it.
            continue;
        }
        event->level = &level;
        levelGOList_.emplace_back(event);
    }
}

void LevelSystem::LoadLevels() {
    filePath = engine::Application::persistentDataPath() + "/Level.json";
    auto asset = engine::Resources::Load(kAssetPath);
    if (!asset) throw LevelListError(std::string("the built-in level list \"") + kAssetPath + "\" is missing");
    // The mark is removed here and put back once when the text is handed to Load below, so it
    // cannot appear twice whether or not the asset had one.
    std::string assetText(game::StripBom(asset->text()));
    // Errors name the file the list came from.
    auto assetFile = engine::Engine::Current().resources().FindFile(kAssetPath, {".json"});
    const std::string assetName = assetFile ? *assetFile : asset->path;
    // The built-in list is read and checked first, so that a broken one is never copied to the
    // data folder.
    std::vector<Level> builtIn = ReadLevelList(assetText, assetName);
    CheckLevelList(builtIn, assetName);

    // Replaces the placeholder built with an empty path, as the real path is known only now.
    file_ = ProgressFile(filePath, "the level progress");
    levels_ = file_.Load<std::vector<Level>>(
        builtIn, std::string(game::kUtf8Bom) + assetText,
        [&](const std::string& text, const std::string& path) {
            // The saved list is parsed and checked by itself before merging, so its errors carry
            // the save's path and not the asset's name.
            std::vector<Level> saved = ReadLevelList(text, path);
            CheckLevelList(saved, path);
            return MergeLevelList(std::move(saved), builtIn);
        },
        WriteLevelList);
}

// The flags are not looked at: every caller passes false, and the result is the same for any.
void LevelSystem::UpdateLevelInfo(int id, bool, bool) {
    // Visits every level even after a match, because the others must lose their Continue flag.
    // With levels 1 to 3 and level 2 marked, id 3 clears 1 and 2, then unlocks and marks 3.
    for (Level& level : levels_) {
        if (level.Id != id) {
            level.Continue = false;
            continue;
        }
        level.UnLock = true;
        level.Continue = true;
        for (auto& cellRef : levelGOList_) {
            LevelEvent* cell = cellRef.Get();
            // A reference that no longer yields a cell is skipped; its level is still updated and
            // saved.
            if (!cell) continue;
            if (cell->level && cell->level->Id == id) {
                cell->level = &level;
                SetChildActive(cell->gameObject(), kLock, false);
                SetChildActive(cell->gameObject(), kContinueMark, true);
            } else {
                SetChildActive(cell->gameObject(), kContinueMark, false);
            }
        }
    }
    // A save that fails keeps the old file; the progress stays in memory and the player is told.
    file_.Save(WriteLevelList(levels_));
}

Level* LevelSystem::FindLevelById(int Id) {
    // Negative values must be refused before the cast to size_t, which would turn them into huge
    // indexes. With 10 levels, 0 to 9 are accepted and 10 gives null.
    if (Id < 0 || Id >= static_cast<int>(levels_.size())) return nullptr;
    return &levels_[static_cast<size_t>(Id)];
}

Level* LevelSystem::FindCurrLevelInfo() {
    for (Level& level : levels_)
        if (level.Continue) return &level;
    return nullptr;
}

Level* LevelSystem::FindLevelbyName(const std::string& levelName) {
    for (Level& level : levels_)
        if (level.Name == levelName) return &level;
    return nullptr;
}

engine::Transform* LevelSystem::ChangLevel_Grid() {
    // Searches the scene by name only while the cached reference is empty, so a failed search is
    // tried again on the next call.
    if (!changLevel_Grid)
        if (engine::GameObject* go = engine::GameObject::Find(kGridName)) changLevel_Grid = go->transform();
    return changLevel_Grid.Get();
}

// Fills a cell from its level: picture, lock, number and continue mark. Each part is independent,
// so a missing child or component leaves the others working.
void LevelSystem::DataBind(engine::GameObject* go, const Level& level) {
    std::string id = std::to_string(level.Id);
    if (engine::GameObject* picture = CellChild(go, kPicture)) {
        auto* image = picture->GetComponent<engine::Image>();
        PTextureMgr* sprites = PTextureMgr::Instance();
        // The Id as text selects the sprite within the atlas path, and the same text is the number
        // shown on the cell.
        if (image && sprites) image->set_sprite(sprites->LoadAtlasSprite(level.SpritePath, id));
    }
    SetChildActive(go, kLock, !level.UnLock);
    if (engine::GameObject* number = CellChild(go, kNumber))
        if (auto* text = number->GetComponent<engine::Text>()) text->set_text(id);
    SetChildActive(go, kContinueMark, level.Continue);
}
