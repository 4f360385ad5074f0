// The scene "StoryRoom": the inventory bar of six slots under a "UICanvas" that carries the game
// root (in test mode) with a data flowchart "Data" (blocks "GetClip" and "KaiMenClip" note their
// name in the string "Clips"), the panels AD_Panel, Top_Panel and TiShi_Panel, the faded elements
// "DoorTri" and "Lamp", and the flowchart "Story" whose blocks run one story command each and
// then set the bool "Reached".
#pragma once

#include <filesystem>
#include <string>

#include "../inventory/inventory_fixture.h"
#include "flowchart/flowchart.h"
#include "game/core/game_facade.h"
#include "game/core/register_core_types.h"
#include "game/story/register_story_commands.h"
#include "game/panels/panel_stack.h"

namespace storytest {

class StoryFixture : public inventorytest::InventoryFixture {
protected:
    StoryFixture() {
        dataDir_ = std::filesystem::temp_directory_path() / ("lr-story-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
        engine.application().persistentDataPath = dataDir_.string();
        RegisterCoreTypes(engine.registry());
        RegisterStoryCommands(engine.registry());
        engine.resources().AddRoot(std::string(LR_TEST_DATA_DIR) + "/Resources");
        engine.resources().AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");  // level and panel lists
        UIManager::Reset();
        Load("StoryRoom");
        story = engine::GameObject::Find("Story")->GetComponent<flowchart::Flowchart>();
        data = engine::GameObject::Find("Data")->GetComponent<flowchart::Flowchart>();
    }
    ~StoryFixture() override {
        UIManager::Reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Runs a block of "Story" and answers whether it ran to its end.
    bool Run(const std::string& block) {
        story->SetBooleanVariable("Reached", false);
        EXPECT_TRUE(story->ExecuteBlock(block)) << block;
        Tick();
        return story->GetBooleanVariable("Reached");
    }

    flowchart::Flowchart* story = nullptr;
    flowchart::Flowchart* data = nullptr;

private:
    std::filesystem::path dataDir_;
};

}  // namespace storytest
