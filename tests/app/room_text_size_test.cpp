// Texts a player reads, in every room and panel, are drawn on a small phone (540 x 960) at least
// as large as the hint list's texts, the smallest the game means to be read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/register_all_types.h"
#include "app/resource_roots.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "sdl_test_support.h"

namespace {

// Screen pixels of the text's font size, through its canvas (and its camera, if it has one).
float PixelSize(const engine::Text& text) {
    const engine::Transform* t = text.transform();
    engine::Vector3 a = t->TransformPoint({0, 0, 0});
    engine::Vector3 b = t->TransformPoint({0, static_cast<float>(text.fontSize()), 0});
    engine::RectTransform* rect = text.gameObject()->rectTransform();
    if (engine::Camera* cam = rect ? engine::RectTransformUtility::CameraFor(*rect) : nullptr) {
        a = cam->WorldToScreenPoint(a);
        b = cam->WorldToScreenPoint(b);
    }
    return std::hypot(b.x - a.x, b.y - a.y);
}

void ExpectAtLeast(engine::GameObject* root, float least, const std::string& where) {
    root->Walk(
        [&](engine::GameObject* o) {
            for (auto* text : o->GetComponents<engine::Text>())
                EXPECT_GE(PixelSize(*text), least - 0.01f) << where << ": \"" << o->name() << "\" (font size "
                                                           << text->fontSize() << ") is smaller than a hint";
        },
        true);
}

TEST(RoomTextSize, EveryTextIsAtLeastAHintsSizeOnASmallPhone) {
    engine::Engine e;
    e.screen().width = 540;
    e.screen().height = 960;
    e.application().persistentDataPath = sdltest::TempDir("room-text-size").string();
    app::AddResourceRoots(e.resources(), {});
    app::RegisterAllTypes(e.registry());
    e.LoadSceneNow("Start");
    e.Tick(1 / 60.0f);
    engine::GameObject* ui = engine::GameObject::Find("UICanvas");
    ASSERT_NE(ui, nullptr);

    // A hint's row as the hint list makes it, on the UI root.
    auto tip = e.resources().LoadPrefab("Prefabs/Tip");
    ASSERT_TRUE(tip);
    engine::GameObject* row = engine::Instantiate(*tip, ui->transform());
    auto* hintText = row->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(hintText, nullptr);
    e.Tick(1 / 60.0f);
    const float least = PixelSize(*hintText);
    ASSERT_GT(least, 10.f) << "the hint text itself should be readable";

    for (const char* prefab : {"Prefabs/Level", "Prefabs/Item", "Prefabs/ReviewRateButton"}) {
        auto p = e.resources().LoadPrefab(prefab);
        ASSERT_TRUE(p) << prefab;
        ExpectAtLeast(engine::Instantiate(*p, ui->transform()), least, prefab);
    }
    ExpectAtLeast(ui, least, "Start");
    for (const std::string& path : e.resources().ListPaths("Scenes", "json")) {
        std::string scene = path.substr(path.rfind('/') + 1);
        scene = scene.substr(0, scene.rfind('.'));
        if (scene == "Start") continue;
        SCOPED_TRACE(scene);
        e.LoadSceneNow(scene);
        e.Tick(1 / 60.0f);
        for (engine::GameObject* root : e.activeScene()->GetRootGameObjects()) ExpectAtLeast(root, least, scene);
    }
}

}  // namespace
