/*
 * Starts a game in a fresh data folder and drives it with the walkthrough steps a player's clicks
 * would make. UnlockedLevelList comes first: it yields the level file for SessionSetup and the
 * rooms to choose from. The GameSession constructor writes that file, boots the engine on the
 * start scene and plays EnterSteps; Play, Settle and GoalReached then act on the running room.
 * Errors while entering are kept in failure_ instead of thrown, so Failure() should be read before
 * going on.
 */
#include "game_session.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/game_app.h"
#include "app/register_all_types.h"
#include "app/resource_roots.h"
#include "app/walkthrough/walkthrough_runner.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resource_file.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "game/save/level_list_file.h"
#include "game/panels/panel_stack.h"

namespace solve {
namespace {

namespace fs = std::filesystem;

// The game's message when the door of the last level of the list is passed.
constexpr const char* kLastDoorPassed = "the door of the last level was passed";

app::WalkthroughStep ClickStep(const std::string& path) {
    app::WalkthroughStep s;
    s.kind = app::WalkthroughStep::Kind::Click;
    s.target.path = path;
    // Play puts this text in front of the error when the step fails.
    s.source = "click " + path;
    return s;
}

// The cells of one level-select page (the start scene's LevelPages.cellsPerPage).
constexpr int kLevelCellsPerPage = 25;

}  // namespace

std::string UnlockedLevelList(const std::vector<std::string>& assetRoots, std::vector<Room>& rooms) {
    engine::Resources resources;
    app::AddResourceRoots(resources, assetRoots);
    auto file = resources.FindFile("Jsons/Level", {".json"});
    if (!file) throw std::runtime_error("there is no level list Jsons/Level.json in the resource folders");
    const std::vector<uint8_t> bytes = engine::ReadResourceFile(*file);
    const std::string text(bytes.begin(), bytes.end());
    std::vector<Level> levels;
    try {
        levels = ReadLevelList(text, *file);
    } catch (const LevelListError& e) {
        throw std::runtime_error(e.what());
    }
    // Cleared only once the list has been read, so a bad file leaves the caller's rooms as they
    // were.
    rooms.clear();
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i].UnLock = true;
        // The position is the index in the whole list, counted from 0.
        rooms.push_back({levels[i].Name, static_cast<int>(i)});
    }
    return WriteLevelList(levels);
}

std::vector<app::WalkthroughStep> EnterSteps(const Room& room) {
    std::vector<app::WalkthroughStep> steps{ClickStep("UICanvas/Home_Panel/StartButton")};
    // The level select opens on the first page (level 1 is the one to continue); a room on a later
    // page is reached with the next-page arrow, as a player would.
    for (int page = 0; page < room.position / kLevelCellsPerPage; ++page)
        steps.push_back(ClickStep("UICanvas/Level_Panel/NextPage"));
    // The cell index counts across pages: position 30 takes 30 / 25 = 1 click on the arrow and
    // then Level[30], while position 24 takes none.
    steps.push_back(ClickStep("UICanvas/Level_Panel/ChangLevel_Grid/Level[" + std::to_string(room.position) + "]"));
    app::WalkthroughStep wait;
    wait.kind = app::WalkthroughStep::Kind::WaitFrames;
    // Lets frames pass between the click and the check of the scene.
    wait.amount = 2;
    wait.source = "wait 2 frames";
    steps.push_back(wait);
    app::WalkthroughStep expect;
    expect.kind = app::WalkthroughStep::Kind::ExpectScene;
    expect.name = room.scene;
    expect.source = "expect scene " + room.scene;
    steps.push_back(expect);
    return steps;
}

GameSession::GameSession(const SessionSetup& setup, const Room& room) : room_(room) {
    std::error_code ec;
    // An error in removing the old folder is ignored through `ec`; one in creating the new folder
    // throws.
    fs::remove_all(setup.dataDir, ec);
    fs::create_directories(setup.dataDir);
    // The temporary stream closes at the end of this statement, so the level list is on disk
    // before the engine starts.
    std::ofstream(fs::path(setup.dataDir) / "Level.json", std::ios::binary) << setup.unlockedLevelList;

    // As the program does for --headless: the base backend, the reference screen, English.
    log_ = std::make_unique<engine::LogCapture>();
    // This state is static and outlives a session, so it is reset both here and in the destructor.
    UIManager::Reset();
    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::Platform>());
    engine_->SetAwaitSceneReads(true);
    engine_->screen().width = 1080;
    engine_->screen().height = 1920;
    engine_->application().persistentDataPath = setup.dataDir;
    engine_->application().systemLanguage = engine::SystemLanguage::English;
    engine_->platform().SetLanguage("English");
    app::AddResourceRoots(engine_->resources(), setup.assetRoots);
    app::RegisterAllTypes(engine_->registry());
    try {
        engine_->LoadSceneNow(app::kStartScene);
    } catch (const engine::SceneLoadError& e) {
        failure_ = e.what();
        // runner_ stays null, which is how Play knows to answer with this failure instead of
        // running steps.
        return;
    }
    runner_ = std::make_unique<app::WalkthroughRunner>(*engine_, *log_, room.scene);
    runner_->Run({});
    failure_ = Play(EnterSteps(room));
}

GameSession::~GameSession() {
    // The runner was built on the engine and the log, so it goes first. The log is a member still
    // alive while the engine shuts down, and it is destroyed last.
    runner_.reset();
    engine_.reset();
    UIManager::Reset();
}

// Stops at the first step that fails; the steps after it are not played.
std::string GameSession::Play(const std::vector<app::WalkthroughStep>& steps) {
    if (!runner_) return failure_;
    for (const auto& step : steps)
        if (std::string failed = runner_->Perform(step); !failed.empty()) return step.source + ": " + failed;
    return {};
}

int GameSession::Settle(int maxFrames) {
    int frames = 0;
    // Both conditions are needed: an idle engine may still have a scene load pending. A game
    // already at rest returns 0, while a result equal to maxFrames may mean that it was still
    // moving.
    while (frames < maxFrames && (!engine_->IsIdle() || engine_->HasPendingSceneLoad())) {
        engine_->Tick(engine_->platform().WaitForNextFrame(false));
        ++frames;
    }
    return frames;
}

bool GameSession::GoalReached() const {
    // Meaningful only once the room has been entered, since any other active scene, the start
    // scene included, counts as having left it. The log message covers the last level's door.
    return engine::SceneManager::ActiveSceneName() != room_.scene || engine_->HasPendingSceneLoad() ||
           log_->ContainsAny(kLastDoorPassed);
}

}  // namespace solve
