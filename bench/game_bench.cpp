// The game root: a progress update over 200 levels (grid refresh and a safe save included), and
// the start-up sequence (level list, grid, panel pass, first screen).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/register_game_types.h"
#include "game/core/game_facade.h"
#include "game/save/level_list_file.h"
#include "game/core/level_system.h"
#include "game/panels/panel_stack.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCell = R"({"object": {"name": "Level", "rect": {}, "components": [{"type": "LevelEvent"}],
  "children": [{"name": "Picture", "rect": {}, "components": [{"type": "Image"}]},
               {"name": "Lock", "rect": {}, "components": [{"type": "Image"}]},
               {"name": "Number", "rect": {}, "components": [{"type": "Text"}]},
               {"name": "Continue", "rect": {}, "components": [{"type": "Image"}]}]}})";

// Builds the JSON of one panel object whose name is also its component type, so the name must be a
// registered type. The "children" key is left out when no children are given; otherwise the text
// is placed between the brackets as it stands, so several children need their own commas.
std::string Panel(const std::string& name, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": ")" + name +
           R"("}, {"type": "CanvasGroup"}])" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// A resource folder with a level list of `count` levels, the cell template and a root scene.
struct Stage {
    // The process id keeps two runs at the same time out of each other's folders. `data` is
    // derived from `root` and so must stay declared after it.
    fs::path root = fs::temp_directory_path() / ("lr-game-bench-" + std::to_string(::getpid()));
    fs::path data = root / "data";
    explicit Stage(int count) {
        fs::create_directories(root / "Jsons");
        fs::create_directories(root / "Prefabs");
        fs::create_directories(root / "Scenes");
        fs::create_directories(data);
        std::vector<Level> levels;
        // Ids start at 1, and only level 1 gets true for the last two fields.
        for (int i = 1; i <= count; ++i) levels.push_back({i, "Room" + std::to_string(i), "Sprites/Levels", i == 1, i == 1});
        std::ofstream(root / "Jsons/Level.json", std::ios::binary) << WriteLevelList(levels);
        std::ofstream(root / "Prefabs/Level.prefab.json") << kCell;
        // The canvas carries the facade and holds the seven panels as children; only Level_Panel
        // gets a child of its own, the grid object.
        std::ofstream(root / "Scenes/Root.json")
            << R"({"objects": [{"name": "UICanvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "GameFacade"}, {"type": "PTextureMgr"}],
                  "children": [)"
            << Panel("Level_Panel", R"({"name": "ChangLevel_Grid", "rect": {}})") << "," << Panel("ItemInventoryTab_Panel")
            << "," << Panel("CaiDan_Panel") << "," << Panel("TiShi_Panel") << "," << Panel("AD_Panel") << ","
            << Panel("Top_Panel") << "," << Panel("Home_Panel") << "]}]}";
    }
    // Removes the data folder too, so a Stage must outlive each Game that uses it. Declaring the
    // stage first ensures this, as locals are destroyed in reverse order.
    ~Stage() { fs::remove_all(root); }
};

struct Game {
    engine::Engine engine;
    explicit Game(const Stage& stage) {
        engine::Debug::SetPrintToConsole(false);
        engine.application().persistentDataPath = stage.data.string();
        // Drops a list left in the data folder by an earlier Game on the same stage, so that each
        // one starts alike. A file that does not exist is no error here.
        fs::remove(stage.data / "Level.json");
        RegisterGameTypes(engine.registry());
        engine.resources().AddRoot(stage.root.string());
        engine.resources().AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");
        UIManager::Reset();
    }
    // UIManager is static state that would carry over into the next Game. The destructor body runs
    // before the engine member is destroyed, so the reset happens while the engine still exists.
    ~Game() { UIManager::Reset(); }
    void Start() {
        engine.LoadSceneNow("Root");
        engine.Tick(1.0f / 60.0f);
    }
};

void BM_UpdateLevelInfo200(benchmark::State& state) {
    Stage stage(200);
    Game game(stage);
    game.Start();
    // The facade is a component of the Root scene, so Start must have loaded that scene before
    // this call.
    LevelSystem* levels = GameFacade::Instance()->GetLevelSystem();
    int id = 1;
    for (auto _ : state) {
        levels->UpdateLevelInfo(id, false, false);
        // Steps through ids 1 to 200 and wraps: 199 gives 200, and 200 gives 1.
        id = id % 200 + 1;
    }
}
BENCHMARK(BM_UpdateLevelInfo200)->Unit(benchmark::kMicrosecond);

void BM_StartUp(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built inside the loop, so each iteration also times the engine's construction, type
        // registration and teardown. Writing the stage's files stays outside the timing.
        Game game(stage);
        game.Start();
        benchmark::DoNotOptimize(UIManager::Instance());
    }
}
BENCHMARK(BM_StartUp)->Arg(3)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
