/*
 * Hands the caller's type registry to the game's own registration function.
 */
#include "app/register_all_types.h"

#include "game/register_game_types.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& registry) { RegisterGameTypes(registry); }

}  // namespace app
