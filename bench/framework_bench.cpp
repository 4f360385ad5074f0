// The framework's hot paths: one scheduler update over many timers, one event raised to many
// handlers.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/framework/event_bus.h"
#include "game/framework/scheduler.h"

namespace {

struct Listener {
    int calls = 0;
    void OnTick(float) { ++calls; }
    void OnEvent(const std::string&, const Zell::ZLEventArgs&) { ++calls; }
};

// 1,000 endless timers of staggered intervals: most updates only advance their clocks, a few
// fire.
void BM_ScheduleUpdate1000Timers(benchmark::State& state) {
    Zell::ZLSchedule schedule;
    std::vector<Listener> listeners(1000);
    for (std::size_t i = 0; i < listeners.size(); ++i)
        schedule.AddScheduleTimer({&listeners[i], &Listener::OnTick}, &listeners[i],
                                  0.5f + static_cast<float>(i % 90), false);
    schedule.Update(0.016f);  // the first update sorts the run list
    for (auto _ : state) schedule.Update(0.016f);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(listeners.size()));
}
BENCHMARK(BM_ScheduleUpdate1000Timers);

void BM_ExecuteEvent100Handlers(benchmark::State& state) {
    Zell::ZLEventManager bus;
    std::vector<Listener> listeners(100);
    for (auto& l : listeners) bus.AddEvent("RewardedVideoOverADS", {&l, &Listener::OnEvent}, &l);
    const std::string tag = "RewardedVideoOverADS";
    const Zell::ZLEventArgs args{true};
    for (auto _ : state) bus.ExecuteEvent(tag, args);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(listeners.size()));
}
BENCHMARK(BM_ExecuteEvent100Handlers);

}  // namespace

BENCHMARK_MAIN();
