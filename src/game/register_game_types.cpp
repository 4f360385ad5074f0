#include "game/core/register_game_types.h"

#include "engine/type_registry.h"
#include "flowchart/register_flowchart_types.h"
#include "game/ads/zl_sdk.h"
#include "game/core/game_facade.h"
#include "game/hints/tip_mgr.h"
#include "game/inventory/register_inventory_types.h"
#include "game/puzzles/register_pattern_lock_types.h"
#include "game/puzzles/register_teeth_jigsaw_keypad_types.h"
#include "game/puzzles/register_order_lock_types.h"
#include "game/plugin/register_plugin_types.h"
#include "game/screen/screen_manager.h"
#include "game/sound/register_sound_types.h"
#include "game/story/register_story_commands.h"
#include "game/ui/register_game_ui_types.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    flowchart::RegisterFlowchartTypes(registry);
    RegisterScreenTypes(registry);
    RegisterGameUiTypes(registry);
    RegisterCoreTypes(registry);
    RegisterAdsTypes(registry);
    RegisterInventoryTypes(registry);
    RegisterStoryCommands(registry);
    RegisterPatternLockTypes(registry);
    RegisterTeethJigsawKeypadTypes(registry);
    RegisterHintsTypes(registry);
    RegisterOrderLockTypes(registry);
    RegisterPluginTypes(registry);
    RegisterSoundTypes(registry);
}
