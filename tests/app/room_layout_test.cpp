// Every room as a player sees it on the screens the game adapts to: its canvas follows the main
// canvas through the room's camera, and everything it draws (but the pictures that fill the whole
// screen, such as the background and the close-ups' backdrops) lies on the screen between the top
// bar and the inventory bar, with every clickable big enough for a finger: a slider the player sets
// has its values at least a finger apart. A banner under the raised inventory bar leaves a 16:9 or
// wider screen 150 units less: the rooms that reach lower are moved up and, if taller than the
// band, shrunk into it; a finger's 110 units stay for every clickable, but a slider's values
// (level 16, shrunk to 0.91) come 100 units apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/register_all_types.h"
#include "app/resource_roots.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "flowchart/clickable.h"
#include "game/screen/banner_space.h"
#include "sdl_test_support.h"

namespace {

struct Box {
    float left, bottom, right, top;
};

// Screen pixels (from the lower left) of an object's rectangle, through the camera when its canvas
// is drawn by one.
Box OnScreen(engine::GameObject* object, const engine::Camera* camera) {
    engine::Vector3 c[4];
    object->rectTransform()->GetWorldCorners(c);
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto corner : c) {
        if (camera) corner = camera->WorldToScreenPoint(corner);
        b.left = std::min(b.left, corner.x);
        b.right = std::max(b.right, corner.x);
        b.bottom = std::min(b.bottom, corner.y);
        b.top = std::max(b.top, corner.y);
    }
    return b;
}

bool TakesClicks(engine::GameObject* o) {
    return o->GetComponent<flowchart::Clickable>() || o->GetComponent<engine::Button>() || o->GetComponent<engine::EventTrigger>();
}

struct ScreenCase {
    const char* name;
    int width, height, notchTop;
    bool banner = false;  // a banner advert on screen: the inventory bar sits above it
};

TEST(RoomLayout, EveryRoomFitsBetweenTheBarsOnEveryScreen) {
    const ScreenCase screens[] = {
        {"reference 1080x1920", 1080, 1920, 0},
        {"tall phone 1080x2340", 1080, 2340, 0},
        {"tall phone with a notch", 1080, 2340, 160},
        {"tablet 1536x2048", 1536, 2048, 0},
        {"tall phone with a banner", 1080, 2340, 0, true},
        {"tall phone with a notch and a banner", 1080, 2340, 160, true},
        {"reference with a banner", 1080, 1920, 0, true},
        {"small 16:9 phone with a banner", 540, 960, 0, true},
        {"3:4 tablet with a banner", 768, 1024, 0, true},
        {"tablet 1536x2048 with a banner", 1536, 2048, 0, true},
    };
    for (const ScreenCase& screen : screens) {
        SCOPED_TRACE(screen.name);
        engine::Engine e;
        e.screen().width = screen.width;
        e.screen().height = screen.height;
        e.screen().safeArea = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height - screen.notchTop)};
        e.screen().safeAreaSet = true;
        e.application().persistentDataPath = sdltest::TempDir("room-layout").string();
        app::AddResourceRoots(e.resources(), {});
        app::RegisterAllTypes(e.registry());
        e.LoadSceneNow("Start");
        BannerSpace::SetShown(screen.banner);
        e.Tick(1 / 60.0f);
        engine::Transform* ui = engine::GameObject::Find("UICanvas")->transform();
        float playTop = OnScreen(ui->Find("Top_Panel/Bar")->gameObject(), nullptr).bottom;
        float playBottom = OnScreen(ui->Find("ItemInventoryTab_Panel/Bar")->gameObject(), nullptr).top;
        float scale = std::min(screen.width / 1080.0f, screen.height / 1920.0f);

        int rooms = 0;
        for (const std::string& path : e.resources().ListPaths("Scenes", "json")) {
            std::string scene = path.substr(path.rfind('/') + 1);
            scene = scene.substr(0, scene.rfind('.'));
            if (scene.rfind("Level", 0) != 0) continue;
            SCOPED_TRACE(scene);
            ++rooms;
            e.LoadSceneNow(scene);
            e.Tick(1 / 60.0f);
            engine::GameObject* room = engine::GameObject::Find("Canvas");
            ASSERT_NE(room, nullptr);
            auto* canvas = room->GetComponent<engine::Canvas>();
            ASSERT_NE(canvas, nullptr);
            EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceCamera) << "the room's canvas follows the main canvas";
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            room->Walk(
                [&](engine::GameObject* o) {
                    if (o == room || !o->GetComponent<engine::Graphic>()) return;
                    Box b = OnScreen(o, camera);
                    bool fillsScreen = b.left <= 0.5f && b.right >= screen.width - 0.5f && b.bottom <= 0.5f &&
                                       b.top >= screen.height - 0.5f;
                    if (fillsScreen) return;
                    EXPECT_LE(b.top, playTop + 0.5f) << o->name() << " reaches under the top bar";
                    EXPECT_GE(b.bottom, playBottom - 0.5f) << o->name() << " reaches under the inventory bar";
                    EXPECT_GE(b.left, -0.5f) << o->name() << " is cut at the left edge";
                    EXPECT_LE(b.right, screen.width + 0.5f) << o->name() << " is cut at the right edge";
                    if (auto* slider = o->GetComponent<engine::Slider>(); slider && slider->interactable() &&
                                                                         slider->maxValue() > slider->minValue()) {
                        const bool vertical = slider->direction() == engine::Slider::Direction::BottomToTop ||
                                              slider->direction() == engine::Slider::Direction::TopToBottom;
                        const float length = vertical ? b.top - b.bottom : b.right - b.left;
                        const float steps = slider->wholeNumbers() ? slider->maxValue() - slider->minValue() : 1;
                        EXPECT_GE(length / steps / scale, screen.banner ? 99.5f : 109.5f)
                            << o->name() << "'s values are too close to pick";
                    }
                    if (TakesClicks(o)) {
                        EXPECT_GE((b.right - b.left) / scale, 109.5f) << o->name() << " is too narrow to hit";
                        EXPECT_GE((b.top - b.bottom) / scale, 109.5f) << o->name() << " is too low to hit";
                    }
                },
                true);
        }
        EXPECT_GE(rooms, 18);
        BannerSpace::SetShown(false);
    }
}

// A banner that comes while a room is open moves the room above the raised bar; when it goes the
// room is back where it was laid out, object for object.
TEST(RoomLayout, ARoomFollowsTheBannerAndGoesBackWhenItGoes) {
    for (const char* scene : {"Level4", "Level14"}) {
        SCOPED_TRACE(scene);
        engine::Engine e;
        e.screen().width = 1080;
        e.screen().height = 1920;
        e.application().persistentDataPath = sdltest::TempDir("room-layout").string();
        app::AddResourceRoots(e.resources(), {});
        app::RegisterAllTypes(e.registry());
        e.LoadSceneNow("Start");
        e.Tick(1 / 60.0f);
        e.LoadSceneNow(scene);
        e.Tick(1 / 60.0f);
        engine::GameObject* room = engine::GameObject::Find("Canvas");
        ASSERT_NE(room, nullptr);
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const auto boxes = [&] {
            std::vector<Box> out;
            room->Walk([&](engine::GameObject* o) { out.push_back(OnScreen(o, camera)); }, true);
            return out;
        };
        // The lowest edge of what the room draws, but the pictures that fill the screen.
        const auto lowestDrawn = [&] {
            float lowest = 1e9f;
            room->Walk(
                [&](engine::GameObject* o) {
                    if (o == room || !o->GetComponent<engine::Graphic>()) return;
                    if (Box b = OnScreen(o, camera); b.bottom > 0.5f) lowest = std::min(lowest, b.bottom);
                },
                true);
            return lowest;
        };
        const std::vector<Box> laidOut = boxes();
        const float lowest = lowestDrawn();

        BannerSpace::SetShown(true);
        e.Tick(1 / 60.0f);
        engine::Transform* ui = engine::GameObject::Find("UICanvas")->transform();
        const float barTop = OnScreen(ui->Find("ItemInventoryTab_Panel/Bar")->gameObject(), nullptr).top;
        const float lowestNow = lowestDrawn();
        EXPECT_LT(lowest, barTop) << "the room reached under the raised bar as laid out";
        EXPECT_NEAR(lowestNow, barTop, 0.5f) << "moved up onto the raised bar, no further";

        BannerSpace::SetShown(false);
        e.Tick(1 / 60.0f);
        const std::vector<Box> back = boxes();
        ASSERT_EQ(back.size(), laidOut.size());
        for (size_t i = 0; i < back.size(); ++i) {
            EXPECT_NEAR(back[i].left, laidOut[i].left, 0.01f) << i;
            EXPECT_NEAR(back[i].bottom, laidOut[i].bottom, 0.01f) << i;
            EXPECT_NEAR(back[i].right, laidOut[i].right, 0.01f) << i;
            EXPECT_NEAR(back[i].top, laidOut[i].top, 0.01f) << i;
        }
    }
}

}  // namespace
