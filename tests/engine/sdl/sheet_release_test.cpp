// Sprite sheets live as long as something shows them: leaving a room frees its sheets (and their
// pixels), while the persistent interface keeps its own.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "sdl_test_support.h"

namespace {

using engine::GameObject;

// Writes small sheets to a temporary folder, shows them through Image components under a Canvas,
// and checks which textures and pixels remain after a frame. Control runs from the engine's Tick
// to the platform, which reads a picture when a frame first needs it, while Resources finds the
// sheets below the added root. Two lifetimes are kept apart: a sheet lives while something holds
// its sprite or texture, and its pixels only while frames show it. What a test holds therefore
// matters: weak pointers watch a sheet being freed, and shared ones keep it alive so that its
// pixels can be watched alone. The last two tests use Resources without an engine.
TEST(SheetRelease, LeavingASceneFreesItsSheetsAndKeepsThePersistentOnes) {
    auto dir = sdltest::TempDir("sheets");
    std::filesystem::create_directories(dir / "Sprites");
    sdltest::WriteSolidPng((dir / "Sprites" / "Room.png").string(), 64, 32, {10, 20, 30, 255});
    sdltest::WriteSolidPng((dir / "Sprites" / "UI.png").string(), 16, 16, {200, 200, 200, 255});
    engine::sdl::SdlPlatformOptions o;
    o.width = o.height = 64;
    o.offscreen = true;
    engine::Engine e(std::make_unique<engine::sdl::SdlPlatform>(o));
    // Sprite names are looked up below this root without their extension, so "Sprites/Room" finds
    // Sprites/Room.png.
    e.resources().AddRoot(dir.string());

    e.NewScene("Room");
    // Builds a canvas with one image under it. The loaded sprite is handed straight to the image
    // and not kept here, so the scene object alone decides how long the sheet stays in use.
    // Marking the root as persistent covers the image as well, since it is a child.
    auto show = [&](const std::string& name, const std::string& sprite, bool persistent) {
        GameObject* root = GameObject::Create(name, true);
        root->AddComponent<engine::Canvas>();
        GameObject* go = GameObject::Create("Image", root->transform(), true);
        go->AddComponent<engine::Image>()->set_sprite(e.resources().LoadSprite(sprite));
        if (persistent) engine::DontDestroyOnLoad(root);
    };
    show("RoomCanvas", "Sprites/Room", false);
    show("UICanvas", "Sprites/UI", true);
    e.Tick(1.0f / 60.0f);
    // Weak pointers, because a shared one would count as a user and keep the sheet from being
    // freed. The sprite returned by LoadSprite is a temporary and is gone at the end of the line.
    std::weak_ptr<engine::Texture> room = e.resources().LoadSprite("Sprites/Room")->texture;
    std::weak_ptr<engine::Texture> ui = e.resources().LoadSprite("Sprites/UI")->texture;
    ASSERT_FALSE(room.expired());
    ASSERT_TRUE(room.lock()->image) << "the picture is uploaded";

    e.NewScene("Corridor");
    // The sheet is checked after a full frame of the new scene, so whatever clearing up belongs to
    // the change has been done.
    e.Tick(1.0f / 60.0f);
    EXPECT_TRUE(room.expired()) << "the left room's sheet is freed";
    EXPECT_FALSE(ui.expired()) << "the persistent interface keeps its sheet";

    // Coming back reads the sheet again.
    show("RoomCanvas", "Sprites/Room", false);
    e.Tick(1.0f / 60.0f);
    auto again = e.resources().LoadSprite("Sprites/Room");
    ASSERT_TRUE(again);
    // The old texture was freed, so the width of 64 comes from a new read of the file.
    EXPECT_EQ(again->texture->width, 64);
    EXPECT_TRUE(again->texture->image);
}

// Pixels are read when a frame first shows a sheet (a scene built only to be checked, or a hidden
// window, reads none), and a frame that needs new pixels first gives back those it does not show.
TEST(SheetRelease, OnlyTheSheetsOnScreenHoldPixels) {
    auto dir = sdltest::TempDir("sheets_shown");
    std::filesystem::create_directories(dir / "Sprites");
    sdltest::WriteSolidPng((dir / "Sprites" / "Red.png").string(), 8, 8, {255, 0, 0, 255});
    sdltest::WriteSolidPng((dir / "Sprites" / "Blue.png").string(), 8, 8, {0, 0, 255, 255});
    engine::sdl::SdlPlatformOptions o;
    o.width = o.height = 8;
    o.offscreen = true;
    auto platform = std::make_unique<engine::sdl::SdlPlatform>(o);
    // The reference is taken before the pointer is moved into the engine. The object itself does
    // not move, so the reference stays good for as long as the engine lives.
    engine::sdl::SdlPlatform& p = *platform;
    engine::Engine e(std::move(platform));
    // The engine's screen is given the platform's size, so an image stretched over the canvas
    // covers the whole 8 by 8 window.
    e.screen().width = e.screen().height = 8;
    e.resources().AddRoot(dir.string());
    e.NewScene("Room");
    GameObject* root = GameObject::Create("Canvas", true);
    root->AddComponent<engine::Canvas>();
    auto image = [&](const std::string& sprite) {
        GameObject* go = GameObject::Create(sprite, root->transform(), true);
        auto* im = go->AddComponent<engine::Image>();
        im->set_sprite(e.resources().LoadSprite(sprite));
        auto* rt = im->rectTransform();
        // Anchors at opposite corners with no extra size make the image as large as its parent.
        // The pixel at the centre then has the colour of whichever image is active.
        rt->set_anchorMin({0, 0});
        rt->set_anchorMax({1, 1});
        rt->set_sizeDelta({0, 0});
        return go;
    };
    GameObject* red = image("Sprites/Red");
    GameObject* blue = image("Sprites/Blue");
    blue->SetActive(false);
    // Holding both textures keeps the sheets alive throughout, so a change seen below concerns the
    // pixels and not the sheet itself.
    std::shared_ptr<engine::Texture> redTexture = e.resources().LoadSprite("Sprites/Red")->texture;
    std::shared_ptr<engine::Texture> blueTexture = e.resources().LoadSprite("Sprites/Blue")->texture;
    // A texture can be in three states: no image yet, an image whose SDL texture has been given
    // back, or one with pixels. Only the last counts. The cast relies on the SDL platform being
    // the one that made the image.
    auto hasPixels = [](const engine::Texture& t) {
        auto* im = static_cast<const engine::sdl::SdlImage*>(t.image.get());
        return im && im->texture != nullptr;
    };
    auto centre = [&](const char* name) {
        std::string file = (dir / (std::string(name) + ".png")).string();
        EXPECT_TRUE(p.SaveScreenshot(file));
        return sdltest::Picture(file).At(4, 4);
    };
    EXPECT_FALSE(blueTexture->image) << "nothing reads a sheet before a frame shows it";
    e.Tick(1.0f / 60.0f);
    EXPECT_TRUE(hasPixels(*redTexture));
    EXPECT_FALSE(blueTexture->image) << "a hidden image reads nothing";

    // Swapping which image is active makes the next frame need new pixels, and that is the moment
    // at which those no longer shown are given back.
    red->SetActive(false);
    blue->SetActive(true);
    e.Tick(1.0f / 60.0f);
    EXPECT_TRUE(hasPixels(*blueTexture));
    EXPECT_FALSE(hasPixels(*redTexture)) << "the sheet no longer shown gave its pixels back";
    // The red sheet has no blue in it, so 255 here can only come from the blue picture.
    EXPECT_EQ(centre("blue").b, 255);

    red->SetActive(true);
    blue->SetActive(false);
    // The swap back shows that a sheet which gave up its pixels can be read a second time through
    // the same texture object.
    e.Tick(1.0f / 60.0f);
    EXPECT_TRUE(hasPixels(*redTexture)) << "shown again, it is read again";
    EXPECT_FALSE(hasPixels(*blueTexture));
    EXPECT_EQ(centre("red").r, 255);
}

// A sheet's pages are textures of their own: showing a sprite of one page reads only that page.
TEST(SheetRelease, AFrameReadsOnlyThePagesItShows) {
    auto dir = sdltest::TempDir("sheet_pages");
    std::filesystem::create_directories(dir / "Sprites");
    sdltest::WriteSolidPng((dir / "Sprites" / "Two.png").string(), 8, 8, {255, 0, 0, 255});
    sdltest::WriteSolidPng((dir / "Sprites" / "Two.page1.png").string(), 16, 4, {0, 255, 0, 255});
    // The first page is Two.png and the second Two.page1.png, with their sizes listed in that
    // order. "small" names no page and so belongs to page 0. The stream is a temporary that closes
    // at the end of the statement, so the file is complete before it is loaded.
    std::ofstream(dir / "Sprites" / "Two.sheet.json") << R"({"width": 8, "height": 8, "pages": [[8, 8], [16, 4]],
        "sprites": [{"name": "small", "x": 0, "y": 0, "w": 8, "h": 8},
                    {"name": "wide", "x": 0, "y": 0, "w": 16, "h": 4, "page": 1}]})";
    engine::sdl::SdlPlatformOptions o;
    o.width = o.height = 16;
    o.offscreen = true;
    auto platform = std::make_unique<engine::sdl::SdlPlatform>(o);
    engine::sdl::SdlPlatform& p = *platform;
    engine::Engine e(std::move(platform));
    e.screen().width = e.screen().height = 16;
    e.resources().AddRoot(dir.string());
    auto sprites = e.resources().LoadSheet("Sprites/Two");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(e.resources().LoadAll("Sprites/Two").size(), 4u) << "two pages, then two sprites";
    ASSERT_NE(sprites[0]->texture, sprites[1]->texture);
    EXPECT_EQ(sprites[1]->texture->width, 16);
    // The right edge is (0 + 16) / 16 = 1 on the sprite's own page. Divided by the sheet's width
    // of 8 it would be 2.
    EXPECT_FLOAT_EQ(sprites[1]->u1(), 1.0f) << "texture coordinates are of the sprite's own page";

    e.NewScene("Room");
    GameObject* root = GameObject::Create("Canvas", true);
    root->AddComponent<engine::Canvas>();
    GameObject* go = GameObject::Create("Wide", root->transform(), true);
    // Only the wide sprite is shown. The vector still holds the other one, so its page exists as a
    // texture but no frame asks for its pixels.
    go->AddComponent<engine::Image>()->set_sprite(sprites[1]);
    auto* rt = go->rectTransform();
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({1, 1});
    rt->set_sizeDelta({0, 0});
    e.Tick(1.0f / 60.0f);
    EXPECT_FALSE(sprites[0]->texture->image) << "the page nothing shows is not read";
    EXPECT_TRUE(sprites[1]->texture->image);
    const std::string shot = (dir / "pages.png").string();
    // Asserted rather than expected, since the next line reads this file.
    ASSERT_TRUE(p.SaveScreenshot(shot));
    EXPECT_TRUE(sdltest::Near(sdltest::Picture(shot).At(8, 8), {0, 255, 0, 255}));
}

TEST(SheetRelease, ASheetWhoseSpriteNamesAMissingPageHasNoSprites) {
    auto dir = sdltest::TempDir("sheet_bad_page");
    std::filesystem::create_directories(dir / "Sprites");
    sdltest::WriteSolidPng((dir / "Sprites" / "Bad.png").string(), 8, 8, {1, 2, 3, 255});
    // The sheet lists no pages, so its one picture is page 0 and page 2 does not exist. The result
    // is an empty list rather than a sprite without a texture.
    std::ofstream(dir / "Sprites" / "Bad.sheet.json")
        << R"({"width": 8, "height": 8, "sprites": [{"name": "lost", "x": 0, "y": 0, "w": 8, "h": 8, "page": 2}]})";
    engine::Resources r;
    r.AddRoot(dir.string());
    EXPECT_TRUE(r.LoadSheet("Sprites/Bad").empty());
}

TEST(SheetRelease, ASheetHeldOnlyThroughItsTextureStays) {
    auto dir = sdltest::TempDir("sheets_held");
    std::filesystem::create_directories(dir / "Sprites");
    sdltest::WriteSolidPng((dir / "Sprites" / "A.png").string(), 8, 8, {1, 2, 3, 255});
    engine::Resources r;
    r.AddRoot(dir.string());
    // The sprite is dropped at the end of this line and only its texture is kept, which has to be
    // enough to count the sheet as used.
    std::shared_ptr<engine::Texture> texture = r.LoadSprite("Sprites/A")->texture;
    EXPECT_EQ(r.ReleaseUnusedSheets(), 0);
    EXPECT_EQ(r.LoadSprite("Sprites/A")->texture, texture) << "the same sheet, not a second copy";
    texture.reset();
    // The return value is the number of sheets released: 0 while the texture was held, 1 now that
    // its last outside holder is gone.
    EXPECT_EQ(r.ReleaseUnusedSheets(), 1);
}

}  // namespace
