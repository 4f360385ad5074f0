// The desktop backend: start-up to the first presented frame of the start scene, one frame of a
// full reference screen of 200 images and 20 texts drawn by the software renderer, and frames of
// the first room at 540 x 960 and 1080 x 1920 on the software renderer: drawn whole, while an
// item follows the pointer, and while a tween moves a piece.
#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <chrono>
#include <filesystem>

#include "app/platform_factory.h"
#include "app/register_all_types.h"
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
#include "tween/tweener.h"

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
        app::RegisterAllTypes(e.registry());
        e.application().persistentDataPath = (std::filesystem::temp_directory_path() / "lr_sdl_bench_data").string();
        std::filesystem::create_directories(e.application().persistentDataPath);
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
    for (auto _ : state) {
        platform.RedrawEverything();
        platform.Render(list);
    }
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_FrameOf200ImagesAnd20Texts)->Unit(benchmark::kMillisecond);

// The first room on the offscreen software renderer at the benchmark's screen size, its first
// frames drawn.
struct Room {
    engine::sdl::SdlPlatform* platform = nullptr;
    std::unique_ptr<engine::Engine> engine;

    explicit Room(const benchmark::State& state) {
        engine::sdl::SdlPlatformOptions o;
        o.width = static_cast<int>(state.range(0));
        o.height = static_cast<int>(state.range(1));
        o.offscreen = true;
        auto owned = std::make_unique<engine::sdl::SdlPlatform>(o);
        platform = owned.get();
        engine = std::make_unique<engine::Engine>(std::move(owned));
        engine->screen().width = o.width;
        engine->screen().height = o.height;
        app::AddResourceRoots(engine->resources(), {});
        app::RegisterAllTypes(engine->registry());
        engine->application().persistentDataPath = (std::filesystem::temp_directory_path() / "lr_sdl_bench_data").string();
        std::filesystem::create_directories(engine->application().persistentDataPath);
        engine->LoadSceneNow("Level1");
        for (int i = 0; i < 3; ++i) engine->Tick(1.0f / 60.0f);
    }
    engine::Transform& Find(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        if (!go) throw std::runtime_error("the room has no " + path);
        return *go->transform();
    }
};

void RoomSizes(benchmark::internal::Benchmark* b) { b->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond); }

// Every pixel of the room drawn again (what a frame costs without the kept picture).
void BM_RoomFullRedraw(benchmark::State& state) {
    Room room(state);
    for (auto _ : state) {
        room.platform->RedrawEverything();
        room.engine->Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_RoomFullRedraw)->Apply(RoomSizes);

// The magnifier follows the pointer a few pixels each frame, as a dragged item does.
void BM_RoomFrameWhileDragging(benchmark::State& state) {
    Room room(state);
    engine::Transform& item = room.Find("Magnifier");
    const engine::Vector3 start = item.position();
    int frame = 0;
    for (auto _ : state) {
        const float step = static_cast<float>(frame++ % 60);
        item.set_position({start.x + 3 * step, start.y + 2 * step, start.z});
        room.engine->Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_RoomFrameWhileDragging)->Apply(RoomSizes);

// The painting slides across the room under a tween, as a puzzle piece does.
void BM_RoomFrameWhileATweenMovesAPiece(benchmark::State& state) {
    Room room(state);
    engine::Transform& piece = room.Find("Painting");
    const engine::Vector3 start = piece.position();
    const engine::Vector3 end{start.x + 0.25f * static_cast<float>(state.range(0)), start.y, start.z};
    bool there = false;
    for (auto _ : state) {
        if (!tween::TweenSystem::Current().ActiveCount()) {
            tween::TweenSystem::Current().MoveTo(piece, there ? start : end, 1.0f, tween::Ease::Linear);
            there = !there;
        }
        room.engine->Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_RoomFrameWhileATweenMovesAPiece)->Apply(RoomSizes);

}  // namespace

BENCHMARK_MAIN();
