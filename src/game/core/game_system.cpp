/*
 * Gives a system its pointer to the root through GameFacade::Instance.
 */
#include "game/core/game_system.h"

#include "game/core/game_facade.h"

void IGameSystem::Init() { mGameFacade = GameFacade::Instance(); }
