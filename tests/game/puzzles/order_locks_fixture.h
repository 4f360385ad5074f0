// The scene "OrderLocks": under a "UICanvas" with the game root (test mode) and a bar of three
// slots (S0..S2 at x = 0, 150, 300; y = 0; 100 x 100), the four order locks:
// - "Balls": QiouSlots Q0..Q2 (x = 0, 150, 300; y = 400) wanting d3_ys, d7_fdj, d13_dp (items 1,
//   2, 3 of the inventory fixture's list), QiouSize 0.5, IsNeedHide, FcBoolean "BallsRight";
// - "Sliders": three sliders 0..9 starting at 3, 0, 7, TrueNum "307", FcBoolean "SlidersRight";
// - "Sequence": buttons A, B, C, D (x = 0 ... 450; y = 600) and Reset (x = 600), TrueNum "ABC",
//   TrueFirstNum "A", FcBoolean "SequenceRight";
// - "Clock": hour hand (step -30, at 60, target 0) and minute hand (step -6, at 180, target 180)
//   with their buttons at (0, 1000) and (150, 1000), telling "Lock";
// - "SecondClock": an hour hand and a second hand, both on target 0, telling "SecondStory".
// The data flowchart "Data" counts each sound block it runs in an int of the block's name.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "flowchart/flowchart.h"
#include "game/register_game_types.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/ui_item.h"
#include "game/panels/panel_stack.h"

namespace puzzletest {

class OrderLocksFixture : public ::testing::Test {
protected:
    engine::Engine engine;

    OrderLocksFixture() {
        dataDir_ = std::filesystem::temp_directory_path() / ("lr-order-locks-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
        engine.application().persistentDataPath = dataDir_.string();
        RegisterGameTypes(engine.registry());
        engine.resources().AddRoot(std::string(LR_TEST_DATA_DIR) + "/Resources");
        engine.resources().AddRoot(std::string(LR_TEST_DATA_DIR) + "/../../inventory/data/Resources");
        engine.resources().AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");  // level and panel lists
        UIManager::Reset();
        engine.LoadSceneNow("OrderLocks");
        Tick();
        lock = Find("Lock")->GetComponent<flowchart::Flowchart>();
        data = Find("Data")->GetComponent<flowchart::Flowchart>();
    }
    ~OrderLocksFixture() override {
        UIManager::Reset();
        std::filesystem::remove_all(dataDir_);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60.0f);
    }
    // A press and a release at a screen point.
    void ClickAt(float x, float y) {
        engine.QueueInput({engine::InputEvent::Type::MouseDown, {x, y}});
        Tick();
        engine.QueueInput({engine::InputEvent::Type::MouseUp, {x, y}});
        Tick();
    }
    static engine::GameObject* Find(const std::string& path) {
        auto slash = path.find('/');
        engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    template <class T>
    static T* Get(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // How often the data flowchart ran the sound block.
    int Sounds(const std::string& block) const { return data->GetIntegerVariable(block); }
    bool Solved(const std::string& variable) const { return lock->GetBooleanVariable(variable); }

    ItemInventoryTab* bar() const { return ItemInventoryTab::Instance(); }
    InventoryManager* manager() const { return InventoryManager::Instance(); }

    flowchart::Flowchart* lock = nullptr;
    flowchart::Flowchart* data = nullptr;

private:
    std::filesystem::path dataDir_;
};

}  // namespace puzzletest
