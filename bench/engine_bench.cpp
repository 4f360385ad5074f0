// One frame of a UI scene of 1,000 objects: with nothing changed, with one text changed, and
// building the draw list the window backend renders.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render_list.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// A scaled canvas with 20 faded panels of 49 children each (images, labels and buttons; one
// panel laid out by a grid), 1,000 objects in all with the canvas and the panels.
struct UIScene {
    Engine engine;
    Text* label = nullptr;

    UIScene() {
        GameObject* root = GameObject::Create("Canvas", true);
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        int made = 1;
        for (int p = 0; p < 20; ++p) {
            GameObject* panel = GameObject::Create("Panel" + std::to_string(p), root->transform(), true);
            panel->rectTransform()->set_sizeDelta({1000, 1800});
            panel->AddComponent<CanvasGroup>()->set_alpha(0.9f);
            if (p == 0) panel->AddComponent<GridLayoutGroup>();
            ++made;
            for (int c = 0; c < 49 && made < 1000; ++c, ++made) {
                GameObject* go = GameObject::Create("Item" + std::to_string(made), panel->transform(), true);
                RectTransform* rt = go->rectTransform();
                rt->set_anchoredPosition({static_cast<float>(c % 7) * 120 - 400, static_cast<float>(c / 7) * 120 - 400});
                rt->set_sizeDelta({100, 40});
                switch (c % 3) {
                    case 0: go->AddComponent<Image>(); break;
                    case 1: {
                        auto* text = go->AddComponent<Text>();
                        text->set_text("Label " + std::to_string(made));
                        if (!label) label = text;
                        break;
                    }
                    default:
                        go->AddComponent<Image>();
                        go->AddComponent<Button>();
                        break;
                }
            }
        }
        engine.QueueInput({InputEvent::Type::MouseMove, {540, 960}, 0, 0});
        for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60.0f);
    }
};

void BM_UIFrameNothingChanged(benchmark::State& state) {
    UIScene scene;
    for (auto _ : state) scene.engine.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_UIFrameNothingChanged);

void BM_UIFrameOneTextChanged(benchmark::State& state) {
    UIScene scene;
    int i = 0;
    for (auto _ : state) {
        scene.label->set_text((++i & 1) ? "Score 1024" : "Score 2048");
        scene.engine.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_UIFrameOneTextChanged);

void BM_UIBuildRenderList(benchmark::State& state) {
    UIScene scene;
    RenderList list;  // kept across frames, as the engine keeps it
    for (auto _ : state) {
        scene.engine.ui().BuildRenderList(list);
        benchmark::DoNotOptimize(list.batches.data());
    }
}
BENCHMARK(BM_UIBuildRenderList);

}  // namespace

BENCHMARK_MAIN();
