/*
 * Fills the engine's type registry by passing the same registry to one registration function per
 * area of the game, with the story package's flowchart types first. The calls share nothing else,
 * so their sequence is the only logic here.
 */
#include "game/register_game_types.h"

#include "engine/type_registry.h"
#include "flowchart/register_flowchart_types.h"
#include "game/ads/register_ads_types.h"
#include "game/core/register_core_types.h"
#include "game/hints/register_hints_types.h"
#include "game/inventory/register_inventory_types.h"
#include "game/panels/register_panel_types.h"
#include "game/plugin/register_plugin_types.h"
#include "game/puzzles/register_order_lock_types.h"
#include "game/puzzles/register_pattern_lock_types.h"
#include "game/puzzles/register_teeth_jigsaw_keypad_types.h"
#include "game/screen/register_screen_types.h"
#include "game/sound/register_sound_types.h"
#include "game/story/register_story_commands.h"
#include "game/ui_helpers/register_ui_helper_types.h"

// The order is part of the contract. A new group goes after the groups that register the
// enumerations its fields name.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    flowchart::RegisterFlowchartTypes(registry);
    RegisterScreenTypes(registry);
    RegisterUiHelperTypes(registry);
    RegisterPanelTypes(registry);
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
