// Loading a scene file and finding objects by name.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"

namespace {

// A scene of `n` objects: 50 roots with nine children each, every object with a transform and a
// camera-free plain component-less body, names unique.
nlohmann::json MakeScene(int n) {
    nlohmann::json objects = nlohmann::json::array();
    int made = 0;
    while (made < n) {
        nlohmann::json root = {{"name", "Root" + std::to_string(made)}, {"rect", {{"sizeDelta", {100, 100}}}}};
        ++made;
        nlohmann::json children = nlohmann::json::array();
        // Roots and children share one counter, so the names run Root0, Item1 to Item9, Root10 and
        // so on. The second test cuts a family short when n is not a multiple of ten: n = 12 ends
        // with Root10 holding the single child Item11.
        for (int c = 0; c < 9 && made < n; ++c, ++made)
            children.push_back({{"name", "Item" + std::to_string(made)},
                                {"rect", {{"anchoredPosition", {c * 10, 0}}, {"sizeDelta", {64, 64}}}}});
        // push_back copies the root, so the children have to be attached before it.
        root["children"] = children;
        objects.push_back(root);
    }
    return {{"objects", objects}};
}

void BM_LoadScene500(benchmark::State& state) {
    engine::Engine e;
    auto dir = std::filesystem::temp_directory_path() / "lr-bench-scenes";
    std::filesystem::create_directories(dir / "Scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // timed loads read it.
    std::ofstream(dir / "Scenes/Bench.json") << MakeScene(500).dump();
    e.resources().AddRoot(dir.string());
    for (auto _ : state) e.LoadSceneNow("Bench");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene500)->Unit(benchmark::kMillisecond);

void BM_FindByName1000(benchmark::State& state) {
    engine::Engine e;
    engine::Scene* scene = e.NewScene("Bench");
    engine::SceneLoader::BuildScene(MakeScene(1000), "bench", *scene);
    // With n = 1000 the last root is Root990 and its ninth child is Item999, the last object made.
    for (auto _ : state) benchmark::DoNotOptimize(engine::GameObject::Find("Item999"));
}
BENCHMARK(BM_FindByName1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
