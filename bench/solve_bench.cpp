// The room solver: the whole breadth-first search of level 1 (every state replayed from a fresh
// game), reported as states explored per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/log.h"
#include "game_session.h"
#include "room_notes.h"
#include "room_search.h"

namespace {

void BM_SolveLevel1(benchmark::State& state) {
    engine::Debug::SetPrintToConsole(false);
    std::vector<solve::Room> rooms;
    solve::SessionSetup setup;
    setup.dataDir = (std::filesystem::path("/dev/shm") / ("lr-solve-bench-" + std::to_string(::getpid()))).string();
    setup.unlockedLevelList = solve::UnlockedLevelList({}, rooms);
    solve::RoomNotes notes = solve::LoadRoomNotes({}, rooms.at(0).scene);
    size_t states = 0;
    for (auto _ : state) {
        solve::RoomResult result = solve::SearchRoom(setup, rooms.at(0), notes, 10000);
        if (result.outcome != solve::RoomResult::Outcome::Solved) state.SkipWithError("level 1 is not solved");
        states += result.states;
    }
    state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(setup.dataDir);
}
BENCHMARK(BM_SolveLevel1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
