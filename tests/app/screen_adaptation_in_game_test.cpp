// Screen adaptation as the game's scenes place it: the main canvas's choice of width or height,
// the bars kept out of a notch, a room's canvas following the main canvas; and the desktop
// option that makes the platform report a notch.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/options.h"
#include "app/register_all_types.h"
#include "app/resource_roots.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "sdl_test_support.h"

namespace {

struct Game {
    engine::Engine e;
    Game(int w, int h, engine::Rect safe) {
        e.screen().width = w;
        e.screen().height = h;
        e.screen().safeArea = safe;
        e.screen().safeAreaSet = true;
        e.application().persistentDataPath = sdltest::TempDir("screen-adaptation").string();
        app::AddResourceRoots(e.resources(), {});
        app::RegisterAllTypes(e.registry());
        e.LoadSceneNow("Start");
        e.Tick(1 / 60.0f);
    }
    // The screen rectangle of an object (a canvas drawn straight in screen space).
    engine::Rect OnScreen(const std::string& path) {
        engine::Transform* t = engine::GameObject::Find("UICanvas")->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        engine::Vector3 c[4];
        t->gameObject()->rectTransform()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

TEST(ScreenAdaptationInGame, ATallPhoneMatchesWidthAndTheBarsAvoidTheNotch) {
    // 1080 x 2340 with a 90-pixel notch at the top and 40 pixels of rounded corners at the bottom.
    Game g(1080, 2340, {0, 40, 1080, 2340 - 90 - 40});
    auto* scaler = engine::GameObject::Find("UICanvas")->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->matchWidthOrHeight, 0) << "matched by width, as a tall screen needs";
    engine::Rect menu = g.OnScreen("Top_Panel/MenuButton");
    EXPECT_LE(menu.y + menu.height, 2340 - 90) << "the menu button is below the notch";
    engine::Rect topBar = g.OnScreen("Top_Panel/Bar"), fill = g.OnScreen("Top_Panel/NotchFill");
    EXPECT_GE(fill.y + fill.height, 2340) << "the notch shows the bar's colour, not the room";
    EXPECT_NEAR(fill.y, topBar.y + topBar.height, 0.5);
    engine::Rect slot = g.OnScreen("ItemInventoryTab_Panel/Slot"), bottomBar = g.OnScreen("ItemInventoryTab_Panel/Bar");
    EXPECT_GE(slot.y, 40) << "the slots are above the rounded corners";
    EXPECT_NEAR(bottomBar.y, 40, 0.5);
    EXPECT_LE(g.OnScreen("ItemInventoryTab_Panel/NotchFill").y, 0);

    g.e.LoadSceneNow("Level1");
    g.e.Tick(1 / 60.0f);
    engine::GameObject* room = engine::GameObject::Find("Canvas");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetComponent<engine::Canvas>()->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(room->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 0) << "the room follows the main canvas";
}

TEST(ScreenAdaptationInGame, ATabletMatchesHeight) {
    Game g(1536, 2048, {0, 0, 1536, 2048});
    EXPECT_EQ(engine::GameObject::Find("UICanvas")->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 1);
}

// UI draws in hierarchy order: the picked item over the bars, under the menu and the hint window.
TEST(StartScene, DrawsThePickedItemBetweenTheBarsAndTheWindows) {
    Game g(1080, 1920, {0, 0, 1080, 1920});
    engine::Transform* root = engine::GameObject::Find("UICanvas")->transform();
    auto index = [&](const char* name) { return root->Find(name)->GetSiblingIndex(); };
    EXPECT_GT(index("PickedItem"), index("Top_Panel"));
    EXPECT_GT(index("PickedItem"), index("ItemInventoryTab_Panel"));
    EXPECT_LT(index("PickedItem"), index("CaiDan_Panel"));
    EXPECT_LT(index("PickedItem"), index("TiShi_Panel"));
}

TEST(SafeAreaOption, ReadsFourPixelInsets) {
    auto o = app::ParseOptions({"--safe-area", "10,80,20,30"});
    ASSERT_TRUE(o && o->safeAreaInsets);
    EXPECT_EQ(*o->safeAreaInsets, (std::array<int, 4>{10, 80, 20, 30}));
    for (const char* bad : {"10,80,20", "10,80,20,30,5", "a,b,c,d", "-1,0,0,0", ""})
        EXPECT_THROW(app::ParseOptions({"--safe-area", bad}), std::invalid_argument) << bad;
}

}  // namespace
