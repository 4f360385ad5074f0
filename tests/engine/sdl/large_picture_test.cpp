// A picture stretched over a tall screen: the software renderer crashes on textured triangles of
// a million pixels and more unless the backend draws them in pieces.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "sdl_test_support.h"

namespace {

TEST(LargePicture, AStretchedSpriteOverATallScreenDrawsWhole) {
    // The screen has 2,527,200 pixels, so a quad of two triangles over it gives each about
    // 1,263,600, past the million at which the pieces are needed.
    constexpr int kW = 1080, kH = 2340;
    auto dir = sdltest::TempDir("large");
    auto sprites = dir / "Resources" / "Sprites";
    std::filesystem::create_directories(sprites);
    {
        // A sheet of 668 x 224 with one 220 x 220 sprite at (2, 2): left half red, right half blue.
        engine::sdl::SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, 668, 224, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Rect left{2, 2, 110, 220}, right{112, 2, 110, 220};
        SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s.get(), &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(s.get(), (sprites / "Halves.png").string().c_str()), 0);
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the sprite is loaded. The sheet's rectangle matches the two fills: 110 + 110 wide from x
        // = 2.
        std::ofstream(sprites / "Halves.sheet.json")
            << R"({"width": 668, "height": 224, "sprites": [{"name": "h", "x": 2, "y": 2, "w": 220, "h": 220}]})";
    }
    engine::sdl::SdlPlatformOptions o;
    o.width = kW;
    o.height = kH;
    o.offscreen = true;
    engine::Engine e(std::make_unique<engine::sdl::SdlPlatform>(o));
    // The engine's screen is given the same size as the platform's output, so the canvas and the
    // picture agree.
    e.screen().width = kW;
    e.screen().height = kH;
    e.resources().AddRoot((dir / "Resources").string());

    engine::GameObject* canvas = engine::GameObject::Create("Canvas", true);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* picture = engine::GameObject::Create("Picture", canvas->transform(), true);
    engine::RectTransform* rect = picture->rectTransform();
    // Anchors on opposite corners with a sizeDelta of zero make the picture as large as its
    // parent, so the 220 x 220 sprite is stretched to about 4.9 times its width and 10.6 times its
    // height.
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    rect->set_sizeDelta({0, 0});
    picture->AddComponent<engine::Image>()->set_sprite(e.resources().LoadSprite("Sprites/Halves"));
    for (int i = 0; i < 2; ++i) e.Tick(1.0f / 60.0f);

    auto png = (dir / "shot.png").string();
    ASSERT_TRUE(e.platform().SaveScreenshot(png));
    sdltest::Picture shot(png);
    // Checked first, because the samples below are placed by kW.
    ASSERT_EQ(shot.width(), kW);
    // Rows near both ends and in the middle show whether a part of the height is missing. The
    // columns 100 and 980 lie well to either side of the colour edge at 540, away from its
    // blending.
    for (int y : {10, kH / 2, kH - 10}) {
        EXPECT_TRUE(sdltest::Near(shot.At(100, y), {255, 0, 0, 255}, 12)) << sdltest::Describe(shot.At(100, y));
        EXPECT_TRUE(sdltest::Near(shot.At(kW - 100, y), {0, 0, 255, 255}, 12)) << sdltest::Describe(shot.At(kW - 100, y));
    }
}

}  // namespace
