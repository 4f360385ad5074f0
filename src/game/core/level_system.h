// The level list and the player's progress through it: read once at start-up from the persistent
// file "/Level.json" (a copy of the built-in "Jsons/Level" made on the first run), saved whole
// after every change, and shown as one cell per level in the level grid "ChangLevel_Grid".
//
// A persistent file that is damaged (truncated, not JSON, wrong shape, or no level unlocked) is
// moved aside as "Level.json.broken-<time>" in the same folder, an error names it, and the game
// starts from the built-in list as on a first run, so a damaged save never stops the game from
// starting. A save that cannot be opened (permissions), or a damaged one that cannot be moved
// aside, is left as it is: the game plays from the built-in list and saves nothing over it. A
// temporary file left by an interrupted save is removed at start. A malformed built-in list, or
// one with no level unlocked, is an error: Init throws LevelListError.
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "game/core/game_system.h"
#include "game/level/level.h"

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
    static bool HasPlayableLevel(const std::vector<Level>& levels);
    void RemoveStaleTemporaryFile();
    // False (with the error logged) when the file could not be moved.
    bool MoveBrokenFileAside(const std::string& why);

    engine::Ref<engine::Transform> changLevel_Grid;
    std::vector<Level> levels_;
    std::string filePath;
    // False while the persistent file is one the game must not write over.
    bool saveWritable_ = true;
    std::vector<engine::Ref<LevelEvent>> levelGOList_;
};
