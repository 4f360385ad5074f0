// The room solver, reported as states explored per second, one job: the whole search of level 1
// with each state written back in place in a worker (the solver's way), with each try started
// from a forked copy of the game (the way before it) and from a fresh game replaying the state's
// path (the first way); level 18 and the largest room (level 20, 8,445 states) in place and in
// forked copies; and every shipped room on the cores this process may use (run under `taskset -c
// 0,1` for two). Wall time: the tries run in other processes, whose time the process's own CPU
// clock does not see. Linked as lockedrooms-solve is (resources read as plain files, no SDL),
// except for the C++ runtime it shares with Google Benchmark (docs/performance.md gives both).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/log.h"
#include "game_session.h"
#include "room_notes.h"
#include "room_search.h"
#include "solver.h"

namespace {

void SolveRoom(benchmark::State& state, const std::string& scene, solve::SearchWay way) {
    engine::Debug::SetPrintToConsole(false);
    std::vector<solve::Room> rooms;
    solve::SessionSetup setup;
    setup.dataDir = (std::filesystem::path("/dev/shm") / ("lr-solve-bench-" + std::to_string(::getpid()))).string();
    setup.unlockedLevelList = solve::UnlockedLevelList({}, rooms);
    auto room = std::find_if(rooms.begin(), rooms.end(), [&](const solve::Room& r) { return r.scene == scene; });
    if (room == rooms.end()) {
        state.SkipWithError("the room is not in the level list");
        return;
    }
    solve::RoomNotes notes = solve::LoadRoomNotes({}, room->scene);
    size_t states = 0;
    for (auto _ : state) {
        solve::RoomResult result = solve::SearchRoom(setup, *room, notes, solve::kDefaultBudget, way);
        if (result.outcome != solve::RoomResult::Outcome::Solved) state.SkipWithError("the room is not solved");
        if (!result.notInPlace.empty()) state.SkipWithError(("not in place: " + result.notInPlace).c_str());
        states += result.states;
    }
    state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(setup.dataDir);
}

using Tries = solve::SearchWay::Tries;
void BM_SolveLevel1InPlace(benchmark::State& state) { SolveRoom(state, "Level1", {Tries::InPlace, 1}); }
void BM_SolveLevel1Forked(benchmark::State& state) { SolveRoom(state, "Level1", {Tries::ForkedCopies, 1}); }
void BM_SolveLevel1FreshGames(benchmark::State& state) { SolveRoom(state, "Level1", {Tries::FreshGames, 1}); }
void BM_SolveLevel18InPlace(benchmark::State& state) { SolveRoom(state, "Level18", {Tries::InPlace, 1}); }
void BM_SolveLevel18Forked(benchmark::State& state) { SolveRoom(state, "Level18", {Tries::ForkedCopies, 1}); }
void BM_SolveLevel20InPlace(benchmark::State& state) { SolveRoom(state, "Level20", {Tries::InPlace, 1}); }
void BM_SolveLevel20Forked(benchmark::State& state) { SolveRoom(state, "Level20", {Tries::ForkedCopies, 1}); }
BENCHMARK(BM_SolveLevel1InPlace)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SolveLevel1Forked)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SolveLevel1FreshGames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SolveLevel18InPlace)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SolveLevel18Forked)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SolveLevel20InPlace)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SolveLevel20Forked)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_SolveAllRooms(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out, err;
        if (solve::RunSolver({}, out, err) != 0) state.SkipWithError("a shipped room is not clean");
    }
}
BENCHMARK(BM_SolveAllRooms)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
