// The desktop backend: start-up to the first presented frame of the start scene, and one frame
// of a full reference screen of 200 images and 20 texts drawn by the software renderer.
#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <chrono>
#include <filesystem>

#include "app/platform_factory.h"
#include "app/resource_roots.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render_list.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

// From nothing to the start scene's first frame presented, on the backend the command line picks
// (the offscreen one unless a display is given with LR_BENCH_WINDOW=1).
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        app::AppOptions options;
        if (!std::getenv("LR_BENCH_WINDOW")) options.screenshot = "unused.png";
        app::PlatformChoice choice = app::CreatePlatform(options);
        engine::Engine e(std::move(choice.platform));
        e.screen().width = choice.screenWidth;
        e.screen().height = choice.screenHeight;
        app::AddResourceRoots(e.resources(), {});
        e.LoadSceneNow("Start");
        e.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// 200 images of a 64 x 64 sprite and 20 lines of mixed Latin and CJK text on 1080 x 1920.
void BM_FrameOf200ImagesAnd20Texts(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "lr_sdl_bench";
    std::filesystem::create_directories(dir / "Sprites");
    {
        engine::sdl::SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
        IMG_SavePNG(s.get(), (dir / "Sprites" / "Tile.png").c_str());
    }
    engine::sdl::SdlPlatformOptions o;
    o.width = 1080;
    o.height = 1920;
    o.offscreen = true;
    auto owned = std::make_unique<engine::sdl::SdlPlatform>(o);
    engine::sdl::SdlPlatform& platform = *owned;
    engine::Engine e(std::move(owned));
    e.resources().AddRoot(dir.string());
    e.NewScene("Bench");
    auto sprite = e.resources().LoadSprite("Sprites/Tile");
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", true);
    canvas->AddComponent<engine::Canvas>();
    auto place = [](engine::GameObject* go, float x, float y, float w, float h) {
        auto* rt = go->rectTransform();
        rt->set_anchorMin({0, 0});
        rt->set_anchorMax({0, 0});
        rt->set_pivot({0, 0});
        rt->set_anchoredPosition({x, y});
        rt->set_sizeDelta({w, h});
    };
    for (int i = 0; i < 200; ++i) {
        auto* go = engine::GameObject::Create("Image", canvas->transform(), true);
        place(go, static_cast<float>(i % 10) * 100 + 20, static_cast<float>(i / 10) * 90 + 10, 96, 84);
        go->AddComponent<engine::Image>()->set_sprite(sprite);
    }
    for (int i = 0; i < 20; ++i) {
        auto* go = engine::GameObject::Create("Text", canvas->transform(), true);
        place(go, 20, static_cast<float>(i) * 90 + 40, 1040, 60);
        auto* text = go->AddComponent<engine::Text>();
        text->set_fontSize(40);
        text->set_text("Room " + std::to_string(i) + ": 钥匙 鍵 열쇠 key");
    }
    e.Tick(1.0f / 60.0f);  // meshes built, glyphs in the atlas
    engine::RenderList list;
    list.width = 1080;
    list.height = 1920;
    e.ui().BuildRenderList(list);
    for (auto _ : state) platform.Render(list);
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_FrameOf200ImagesAnd20Texts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
