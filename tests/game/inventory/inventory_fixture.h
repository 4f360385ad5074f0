// A stage for inventory and story tests: an engine with the game's types, the fixture resources
// (an item list, the item view template, a sheet of slot and item pictures) and the scene
// "InventoryBar": "UICanvas" with the bar "ItemInventoryTab_Panel" of six slots
// S0, Row/S1, Row/S2, S3, S4, S5 (100 x 100 at x = 0, 150, ... 750; y = 0), "PickedItem",
// and "InventoryManager_Empty".
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/resources.h"
#include "engine/type_registry.h"
#include "engine/ui/image.h"
#include "flowchart/register_flowchart_types.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/register_inventory_types.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"
#include "game/panels/register_panel_types.h"
#include "game/ui_helpers/register_ui_helper_types.h"

namespace inventorytest {

inline const std::string kInventoryData = std::string(LR_TEST_DATA_DIR) + "/../../inventory/data/Resources";

class InventoryFixture : public ::testing::Test {
protected:
    engine::Engine engine;

    InventoryFixture() {
        auto& r = engine.registry();
        flowchart::RegisterFlowchartTypes(r);
        RegisterUiHelperTypes(r);
        RegisterPanelTypes(r);
        RegisterInventoryTypes(r);
        engine.resources().AddRoot(kInventoryData);
    }

    // Loads a scene and runs its first frame (every Start).
    void Load(const std::string& scene) {
        engine.LoadSceneNow(scene);
        Tick();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60.0f);
    }

    ItemInventoryTab* bar() const { return ItemInventoryTab::Instance(); }
    InventoryManager* manager() const { return InventoryManager::Instance(); }
    Slot* slot(int i) const { return bar()->SlotArry.at(static_cast<size_t>(i)).Get(); }
    // The id of the item in slot i; 0 when it is empty.
    int Held(int i) const {
        UIItem* view = slot(i)->HeldItem();
        return view && view->Item() ? view->Item()->ID() : 0;
    }
    std::string Picture(int i) const {
        auto sprite = slot(i)->Image->sprite();
        return sprite ? sprite->name : "";
    }
    void Store(std::initializer_list<int> ids) {
        for (int id : ids) ASSERT_TRUE(bar()->StoreItem(id)) << "item " << id;
    }

    // A click on the centre of slot i (100 x 100 at x = 0, 150, ...).
    void ClickSlot(int i) { ClickAt({static_cast<float>(150 * i + 50), 50}); }
    void ClickAt(engine::Vector2 p) {
        engine.QueueInput({engine::InputEvent::Type::MouseDown, p});
        Tick();
        engine.QueueInput({engine::InputEvent::Type::MouseUp, p});
        Tick();
    }
    // Picks the item of slot i by tapping it.
    void Pick(int i) {
        ClickSlot(i);
        ASSERT_TRUE(manager()->isPickedItem);
    }
};

}  // namespace inventorytest
