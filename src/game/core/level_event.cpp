/*
 * Passes a click on an unlocked level's cell to the game root.
 */
#include "game/core/level_event.h"

#include "engine/log.h"
#include "game/core/game_facade.h"
#include "game/level/level.h"

void LevelEvent::OnClickLevelBt() {
    if (!level) {
        engine::Debug::LogError("LevelEvent on \"" + name() + "\" has no level");
        return;
    }
    if (!level->UnLock) return;
    // With no root the click is dropped.
    if (GameFacade* game = GameFacade::Instance()) game->LoadLevelScene(level, false);
}
