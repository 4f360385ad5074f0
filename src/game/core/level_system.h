// The level list and the player's progress through it: read once at start-up from the persistent
// file "/Level.json" (a copy of the built-in "Jsons/Level" made on the first run), saved whole
// after every change, and shown as one cell per level in the level grid "ChangLevel_Grid".
//
// The file follows the rules of every progress file (game/save/progress_file.h): a damaged save
// (truncated, not JSON, wrong shape, or a list that cannot be played) is moved aside and the game
// starts from the built-in list; one that cannot be opened is kept and not written over. A saved
// list gains the levels a newer built-in list adds (game/save/list_merge.h). A malformed built-in
// list, or one that cannot be played (game/save/level_list_file.h), is an error: Init throws
// LevelListError.
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "game/core/game_system.h"
#include "game/level/level.h"
#include "game/save/progress_file.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class LevelEvent;

class LevelSystem : public IGameSystem {
public:
    // Reads the list and builds the grid. Throws LevelListError when the built-in list is
    // missing or malformed.
    void Init() override;
    // Reads the list into Levels (part of Init).
    void LoadLevels();

    const std::vector<Level>& Levels() const { return levels_; }
    // Unlocks the level with this Id, makes it the only level to continue, refreshes the grid and
    // saves. An Id no level has unlocks nothing but still clears every continue mark and saves.
    void UpdateLevelInfo(int id, bool unlock, bool continued);
    // The entry at list position `Id` (from 0): the level whose Id is one more. Null outside
    // the list (past the last level).
    Level* FindLevelById(int Id);
    // The first level marked to continue; null when there is none.
    Level* FindCurrLevelInfo();
    // The first level whose Name equals `levelName` exactly; null when there is none.
    Level* FindLevelbyName(const std::string& levelName);

    // The current level, an entry of Levels; null until GameFacade::GetCurrLevel fills it.
    Level* CurrLevel = nullptr;
    // The grid cells, in the order of Levels.
    const std::vector<engine::Ref<LevelEvent>>& LevelGOList() const { return levelGOList_; }
    const std::string& FilePath() const { return filePath; }

private:
    engine::Transform* ChangLevel_Grid();
    void DataBind(engine::GameObject* go, const Level& level);

    engine::Ref<engine::Transform> changLevel_Grid;
    std::vector<Level> levels_;
    std::string filePath;
    ProgressFile file_{"", "the level progress"};
    std::vector<engine::Ref<LevelEvent>> levelGOList_;
};
