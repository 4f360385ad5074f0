// A flowchart running a 1,000-command block to the end, and 1,000 position tweens for one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "flowchart/flowchart.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/set_variable.h"
#include "tween/tweener.h"

namespace {

void BM_FlowchartBlockOf1000SetVariables(benchmark::State& state) {
    engine::Engine e;
    flowchart::RegisterFlowchartTypes(e.registry());
    auto* fc = engine::GameObject::Create("Story")->AddComponent<flowchart::Flowchart>();
    fc->AddVariable("Count", 0);
    flowchart::Block& block = fc->AddBlock("Count");
    for (int i = 0; i < 1000; ++i) {
        auto& add = block.Add<flowchart::SetVariable>();
        add.variable = "Count";
        add.operation = flowchart::SetOperation::Add;
        add.value.value = 1;
    }
    for (auto _ : state) {
        // Nothing ticks the engine in this loop, so all 1,000 commands have to run inside this one
        // call.
        block.StartExecution();
        benchmark::DoNotOptimize(fc->GetIntegerVariable("Count"));
    }
    // Count is never reset between runs, so each adds 1,000 to it: after 3 iterations it must be
    // 3000. Any other total, or a block still executing, means the rate reported below would count
    // commands that did not run.
    if (block.IsExecuting() || fc->GetIntegerVariable("Count") != 1000 * static_cast<int>(state.iterations()))
        state.SkipWithError("the block did not run to its end");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FlowchartBlockOf1000SetVariables);

// 1,000 objects each moving over a long time, so that every step moves all of them.
struct TweenScene {
    // Members are built before the constructor body runs, so the engine exists by the time the
    // pieces and their tweens are made.
    engine::Engine engine;
    std::vector<engine::GameObject*> pieces;
    TweenScene() {
        for (int i = 0; i < 1000; ++i) {
            pieces.push_back(engine::GameObject::Create("Piece"));
            // At 1/60 a step, a duration of 1e6 takes about 60 million steps to finish.
            tween::MoveTo(*pieces.back()->transform(), {1000.0f, static_cast<float>(i), 0}, 1e6f, tween::Ease::InOutQuad);
        }
    }
};

void BM_TweenStepOf1000Moves(benchmark::State& state) {
    TweenScene scene;
    tween::TweenSystem& tweens = tween::TweenSystem::Current();
    for (auto _ : state) tweens.Step(1.0f / 60.0f);
    // The item count below assumes a full thousand moves in each step, which holds only if no
    // tween has finished.
    if (tweens.ActiveCount() != 1000) state.SkipWithError("tweens ended early");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenStepOf1000Moves);

// Times the whole Tick over the same scene, where the benchmark above calls Step alone.
void BM_EngineFrameWith1000Tweens(benchmark::State& state) {
    TweenScene scene;
    for (auto _ : state) scene.engine.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EngineFrameWith1000Tweens);

}  // namespace

BENCHMARK_MAIN();
