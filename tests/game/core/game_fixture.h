// A stage for the game root: an engine with the game's types, a fresh persistent data folder, the
// fixture resources (a 5-level list "Room1" ... "Room5" with level 1 unlocked and marked to
// continue, the scenes "Root" and "RootTest" (the root with IsTest set), empty room scenes)
// ahead of the real assets (panel list, cell template).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "game/register_game_types.h"
#include "game/core/game_facade.h"
#include "game/core/level_system.h"
#include "game/panels/panel_stack.h"

namespace coretest {

inline const std::string kData = std::string(LR_TEST_DATA_DIR) + "/Resources";

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GameFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    std::filesystem::path dataDir;

    GameFixture() {
        static int counter = 0;
        dataDir = std::filesystem::temp_directory_path() /
                  ("lr-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine.application().persistentDataPath = dataDir.string();
        RegisterGameTypes(engine.registry());
        engine.resources().AddRoot(kData);
        engine.resources().AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");
        UIManager::Reset();
    }
    ~GameFixture() override {
        UIManager::Reset();
        std::filesystem::remove_all(dataDir);
    }

    // Loads the root scene and runs its first frame: the start-up.
    void Start(const std::string& scene = "Root") {
        engine.LoadSceneNow(scene);
        Tick();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60.0f);
    }

    GameFacade* game() const { return GameFacade::Instance(); }
    LevelSystem* levels() const { return game()->GetLevelSystem(); }
    std::string SavedFile() const { return ReadFile(dataDir / "Level.json"); }
    std::string AssetFile() const { return ReadFile(kData + "/Jsons/Level.json"); }
    void WriteSave(const std::string& bytes) const { std::ofstream(dataDir / "Level.json", std::ios::binary) << bytes; }
};

}  // namespace coretest
