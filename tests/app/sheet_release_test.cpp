// Sprite sheets live as long as something shows them: leaving a room frees its sheets (and their
// pixels), while the persistent interface keeps its own.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "sdl_test_support.h"

namespace {

using engine::GameObject;

// Watches when the texture behind a sprite is let go. The first test runs a small offscreen engine
// through two scenes and follows two textures by weak pointer, one shown in the scene left behind
// and one under a root that outlives it. The second works on a bare Resources and calls
// ReleaseUnusedSheets itself, reading how many sheets it dropped. Both write their own PNG files
// into a temporary folder.
TEST(SheetRelease, LeavingASceneFreesItsSheetsAndKeepsThePersistentOnes) {
    auto dir = sdltest::TempDir("sheets");
    std::filesystem::create_directories(dir / "Sprites");
    sdltest::WriteSolidPng((dir / "Sprites" / "Room.png").string(), 64, 32, {10, 20, 30, 255});
    sdltest::WriteSolidPng((dir / "Sprites" / "UI.png").string(), 16, 16, {200, 200, 200, 255});
    engine::sdl::SdlPlatformOptions o;
    o.width = o.height = 64;
    o.offscreen = true;
    engine::Engine e(std::make_unique<engine::sdl::SdlPlatform>(o));
    e.resources().AddRoot(dir.string());

    e.NewScene("Room");
    // DontDestroyOnLoad gets the root canvas, and the image below it is kept along with it.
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
    // Weak pointers look on without owning. A shared pointer here would itself keep the sheet in
    // use and the expiry check below could not pass.
    std::weak_ptr<engine::Texture> room = e.resources().LoadSprite("Sprites/Room")->texture;
    std::weak_ptr<engine::Texture> ui = e.resources().LoadSprite("Sprites/UI")->texture;
    ASSERT_FALSE(room.expired());
    ASSERT_TRUE(room.lock()->image) << "the picture is uploaded";

    e.NewScene("Corridor");
    e.Tick(1.0f / 60.0f);
    EXPECT_TRUE(room.expired()) << "the left room's sheet is freed";
    EXPECT_FALSE(ui.expired()) << "the persistent interface keeps its sheet";

    // Coming back reads the sheet again.
    auto again = e.resources().LoadSprite("Sprites/Room");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texture->width, 64);
    // No frame runs between the reload and this check, so the picture must be there from the load
    // itself.
    EXPECT_TRUE(again->texture->image);
}

TEST(SheetRelease, ASheetHeldOnlyThroughItsTextureStays) {
    auto dir = sdltest::TempDir("sheets_held");
    std::filesystem::create_directories(dir / "Sprites");
    sdltest::WriteSolidPng((dir / "Sprites" / "A.png").string(), 8, 8, {1, 2, 3, 255});
    engine::Resources r;
    r.AddRoot(dir.string());
    // Of the loaded sprite the test keeps just the texture pointer, and that alone must stop the
    // release.
    std::shared_ptr<engine::Texture> texture = r.LoadSprite("Sprites/A")->texture;
    EXPECT_EQ(r.ReleaseUnusedSheets(), 0);
    // This compares addresses, so a second texture with equal pixels would fail.
    EXPECT_EQ(r.LoadSprite("Sprites/A")->texture, texture) << "the same sheet, not a second copy";
    texture.reset();
    EXPECT_EQ(r.ReleaseUnusedSheets(), 1);
}

}  // namespace
