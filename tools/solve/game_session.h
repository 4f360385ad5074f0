// One fresh game for the solver: a headless engine started from a fresh data folder whose level
// list has every level unlocked, that enters one room through the level select as a player does
// and then plays walkthrough steps. Every search state is reached by replaying its action path in
// a new session, so no state leaks from one try into the next.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/walkthrough/walkthrough_script.h"

namespace engine {
class Engine;
class LogCapture;
}  // namespace engine
namespace app {
class WalkthroughRunner;
}

namespace solve {

// What every session of a run shares.
struct SessionSetup {
    std::vector<std::string> assetRoots;  // extra resource folders, searched first
    std::string dataDir;                  // emptied and refilled for every session
    std::string unlockedLevelList;        // the bytes of Level.json with every level unlocked
};

// A room of the level list: its scene and its cell in the level select.
struct Room {
    std::string scene;
    int position = 0;
};

// The level list of the resource folders (the built-in one unless an --assets folder has its
// own) with every level unlocked; throws std::runtime_error naming the file when it is bad.
std::string UnlockedLevelList(const std::vector<std::string>& assetRoots, std::vector<Room>& rooms);

// The steps that take a player from the home screen into the room.
std::vector<app::WalkthroughStep> EnterSteps(const Room& room);

class GameSession {
public:
    // Starts the game and enters the room; Failure() says what went wrong, if anything.
    GameSession(const SessionSetup& setup, const Room& room);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Plays the steps; answers what failed ("" when every step held).
    std::string Play(const std::vector<app::WalkthroughStep>& steps);
    // Lets the game run until nothing is moving or waiting (a running tween, a story wait, a
    // scene load), at most `maxFrames`; answers the frames it ran.
    int Settle(int maxFrames = 600);
    // The door passed: another scene loaded, one on its way, or the end of the game.
    bool GoalReached() const;

    const std::string& Failure() const { return failure_; }
    engine::Engine& engine() { return *engine_; }
    const Room& room() const { return room_; }

private:
    Room room_;
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<app::WalkthroughRunner> runner_;
    std::string failure_;
};

}  // namespace solve
