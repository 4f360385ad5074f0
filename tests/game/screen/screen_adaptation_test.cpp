// Width-or-height matching, camera size, UI scale, safe area and the aspect threshold.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/screen/banner_space.h"
#include "game/screen/canvas_match.h"
#include "game/screen/room_fit.h"
#include "game/screen/safe_area.h"
#include "game/screen/screen_manager.h"

using namespace engine;

namespace {

struct ScreenFixture {
    Engine engine;
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;

    ScreenFixture(int w, int h) {
        engine.screen().width = w;
        engine.screen().height = h;
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        canvas = GameObject::Create("UICanvas", true);
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
    }
    ScreenMgr* AddManager() { return canvas->AddComponent<ScreenMgr>(); }
};

TEST(ScreenMgr, ChoosesWidthOrHeightByAspect) {
    struct Row {
        ScreenAdaptationEnum rule;
        int w, h;
        float match, uiScale, cameraSize;
    } rows[] = {
        {ScreenAdaptationEnum::FixHeight, 1080, 2340, 0, 1.0f, 11.7f},     // tall phone: width
        {ScreenAdaptationEnum::FixHeight, 1536, 2048, 1, 0.9375f, 9.6f},   // tablet: height
        {ScreenAdaptationEnum::FixHeight, 1080, 1920, 1, 1.0f, 9.6f},      // exactly the reference: height
        {ScreenAdaptationEnum::FixHeight, 2340, 1080, 0, 0.461538f, 11.7f},  // landscape: long over short
        {ScreenAdaptationEnum::FixWidth, 1536, 2048, 0, 0.703125f, 7.2f},  // the other rule: width
    };
    for (auto& row : rows) {
        ScreenFixture f(row.w, row.h);
        f.canvas->SetActive(false);  // the rule is set before the manager wakes
        ScreenMgr* mgr = f.AddManager();
        mgr->mScreenAdaptationEnum = row.rule;
        f.canvas->SetActive(true);
        EXPECT_EQ(ScreenMgr::Instance(), mgr);
        EXPECT_FLOAT_EQ(mgr->GetMatchWidthOrHeight(), row.match) << row.w << "x" << row.h;
        EXPECT_NEAR(mgr->UIScale(), row.uiScale, 1e-5) << row.w << "x" << row.h;
        EXPECT_NEAR(f.camera->orthographicSize, row.cameraSize, 0.01) << row.w << "x" << row.h;
    }
}

TEST(ScreenMgr, RecordsTheCanvasWidthAtTheEndOfTheFirstFrame) {
    ScreenFixture f(1080, 2340);
    ScreenMgr* mgr = f.AddManager();
    EXPECT_EQ(mgr->CanvasWidth, 0);
    f.engine.Tick(1 / 60.f);
    EXPECT_NEAR(mgr->CanvasWidth, 1080, 0.5) << "matched by width, the canvas is the reference width";
}

TEST(ZLLayoutSafeArea, CoversTheSafeArea) {
    struct Row {
        Rect safe;
        Vector2 offsetMin, offsetMax;
    } rows[] = {
        {{0, 0, 540, 960}, {0, 0}, {0, 0}},      // the whole screen: no offsets
        {{0, 0, 540, 880}, {0, 0}, {0, -80}},     // an 80-pixel notch at the top: 160 canvas units
        {{30, 40, 490, 840}, {30, 40}, {-20, -80}},  // insets on every side
    };
    for (auto& row : rows) {
        // 540 x 960 against the 1080 x 1920 reference: matched by height, 2 canvas units a pixel.
        ScreenFixture f(540, 960);
        f.engine.screen().safeArea = row.safe;
        f.engine.screen().safeAreaSet = true;
        f.AddManager();
        ASSERT_NEAR(ScreenMgr::Instance()->UIScale(), 2.0f, 1e-6);
        f.engine.Tick(1 / 60.f);
        GameObject* area = GameObject::Create("SafeArea", f.canvas->transform(), true);
        RectTransform* rect = area->rectTransform();
        rect->set_anchorMin({0, 0});
        rect->set_anchorMax({1, 1});
        rect->set_sizeDelta({0, 0});
        area->AddComponent<ZLLayoutSafeArea>();
        EXPECT_EQ(rect->offsetMin(), row.offsetMin * 2);
        EXPECT_EQ(rect->offsetMax(), row.offsetMax * 2);
        // The top edge sits exactly at the safe area's top.
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        EXPECT_NEAR(corners[1].y, row.safe.y + row.safe.height, 1e-3);
    }
}

// While a banner is on screen the rectangle's bottom edge keeps above it (150 canvas units), or
// above the unsafe strip when that is taller; when the banner goes, the edge goes back.
TEST(ZLLayoutSafeArea, KeepsAboveTheBannerWhileOneIsShown) {
    struct Row {
        float bottomInset;  // screen pixels, 2 canvas units each
        float withBanner;   // the bottom offset in canvas units
    } rows[] = {{0, 150}, {30, 150}, {100, 200}};
    for (auto& row : rows) {
        SCOPED_TRACE(row.bottomInset);
        ScreenFixture f(540, 960);
        f.engine.screen().safeArea = {0, row.bottomInset, 540, 960 - row.bottomInset};
        f.engine.screen().safeAreaSet = true;
        f.AddManager();
        f.engine.Tick(1 / 60.f);
        GameObject* area = GameObject::Create("SafeArea", f.canvas->transform(), true);
        RectTransform* rect = area->rectTransform();
        rect->set_anchorMin({0, 0});
        rect->set_anchorMax({1, 1});
        area->AddComponent<ZLLayoutSafeArea>();
        EXPECT_EQ(rect->offsetMin().y, 2 * row.bottomInset);
        BannerSpace::SetShown(true);
        EXPECT_EQ(rect->offsetMin().y, row.withBanner);
        EXPECT_EQ(rect->offsetMax(), Vector2(0, 0)) << "the top keeps to the safe area";
        BannerSpace::SetShown(false);
        EXPECT_EQ(rect->offsetMin().y, 2 * row.bottomInset);
    }
}

TEST(CanvasScalerAdapte, MatchesWidthOnScreensTallerThanTheThreshold) {
    struct Row {
        int w, h;
        float match;
    } rows[] = {{1080, 1920, 0}, {1440, 2560, 0}, {1200, 1920, 1}};
    for (auto& row : rows) {
        ScreenFixture f(row.w, row.h);
        f.canvas->AddComponent<CanvasScalerAdapte>();
        EXPECT_FLOAT_EQ(f.canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, row.match) << row.w << "x" << row.h;
    }
}

TEST(SetLocalUiCanvasMatch, CopiesTheMainChoiceAndDrawsThroughTheMainCamera) {
    ScreenFixture f(1080, 2340);
    f.AddManager();
    GameObject* local = GameObject::Create("LevelCanvas", true);
    auto* canvas = local->AddComponent<Canvas>();
    auto* scaler = local->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    local->AddComponent<SetLocalUiCanvasMatch>();
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.Get(), f.camera);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0);
}

// A room drawn from `bottom` to `top` (pixels from the screen's centre) brought into a band: left
// alone when it fits, moved as little as it must, shrunk to the band only when taller than it.
TEST(RoomFit, MovesAndShrinksARoomAsLittleAsItMust) {
    struct Row {
        const char* name;
        float bottom, top, bandBottom, bandTop;
        float scale, shift;
    } rows[] = {
        {"fits", -600, 640, -740, 770, 1, 0},
        {"fits exactly", -740, 770, -740, 770, 1, 0},
        {"too low: moved up", -600, 640, -590, 770, 1, 10},
        {"too high: moved down", -600, 800, -740, 770, 1, -30},
        {"too tall: shrunk into the band", -680, 765, -590, 770, 1360.0f / 1445, 50},
        {"too tall, band off centre", -200, 200, 100, 300, 0.5f, 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RoomFit::Placement p = RoomFit::Between(row.bottom, row.top, row.bandBottom, row.bandTop);
        EXPECT_NEAR(p.scale, row.scale, 1e-5);
        EXPECT_NEAR(p.shift, row.shift, 1e-3);
        EXPECT_GE(row.bottom * p.scale + p.shift, row.bandBottom - 1e-3);
        EXPECT_LE(row.top * p.scale + p.shift, row.bandTop + 1e-3);
    }
}

}  // namespace
