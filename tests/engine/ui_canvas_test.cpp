// Root canvases: the scale factor from the canvas scaler, the rectangle they drive, and drawing
// as an overlay or through a camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

class CanvasTest : public UIFixture {
protected:
    // Only stores the new size. The canvas picks it up at the next Tick or Rebuild, so layout read
    // straight after this call is still the old one.
    void SetScreen(int w, int h) {
        engine.screen().width = w;
        engine.screen().height = h;
    }
};

// Each ratio of screen to reference size is taken to its logarithm, blended by matchWidthOrHeight
// and raised back. For 2160x1920 the ratios are 2 and 1; at 0.5 this gives 1.414, where a plain
// average would give 1.5 and fail the 1e-4 tolerance.
TEST_F(CanvasTest, ScaleWithScreenSizeBlendsWidthAndHeightOnALogScale) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};

    struct Case {
        int w, h;
        ScreenMatchMode mode;
        float match, expected;
    };
    // Expand takes the smaller ratio and Shrink the larger, and both ignore match. In the 540x960
    // row both ratios are 0.5, so the 0.3 has no influence.
    const Case cases[] = {
        {1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {540, 960, ScreenMatchMode::MatchWidthOrHeight, 0.3f, 0.5f},
        {1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 1, 2340.0f / 1920},
        {1536, 2048, ScreenMatchMode::MatchWidthOrHeight, 1, 2048.0f / 1920},
        {1536, 2048, ScreenMatchMode::MatchWidthOrHeight, 0, 1536.0f / 1080},
        // Twice the width, the same height, half way: the geometric mean of 2 and 1.
        {2160, 1920, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {2160, 1920, ScreenMatchMode::Expand, 0.5f, 1},
        {2160, 1920, ScreenMatchMode::Shrink, 0.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        SetScreen(c.w, c.h);
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        Tick();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4);
        RectTransform* rt = canvasObject->rectTransform();
        // The rectangle is measured in canvas units, screen pixels divided by the scale: 1080x2340
        // matched on height has a scale of 1.21875 and is about 886 units wide and 1920 high.
        EXPECT_NEAR(rt->rect().width, c.w / c.expected, 1e-2);
        EXPECT_NEAR(rt->rect().height, c.h / c.expected, 1e-2);
        EXPECT_NEAR(rt->localScale().x, c.expected, 1e-4);
        EXPECT_EQ(rt->position(), Vector3(c.w / 2.0f, c.h / 2.0f, 0));
    }

    scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    Tick();
    EXPECT_EQ(canvas->scaleFactor(), 2);
    scaler->set_enabled(false);
    Tick();
    EXPECT_EQ(canvas->scaleFactor(), 1) << "without a working scaler the scale is 1";
}

TEST_F(CanvasTest, OverlayCanvasUnitsTimesTheScaleAreScreenPixels) {
    SetScreen(540, 960);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // Given in canvas units. At a scale of 0.5 the corner (100, 200) lands on pixel (50, 100), and
    // the opposite corner (180, 240) on (90, 120).
    GameObject* icon = AddImage("Icon", {100, 200, 80, 40});
    Tick();

    Vector3 corners[4];
    icon->rectTransform()->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(50, 100, 0));
    EXPECT_EQ(corners[2], Vector3(90, 120, 0));
    RenderList list = Render();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].vertices[0].position, Vector2(50, 100));
    EXPECT_EQ(list.batches[0].vertices[2].position, Vector2(90, 120));
    // Raycast takes screen pixels: (60, 110) lies inside the scaled rectangle but outside the
    // unscaled one, which starts at y 200.
    EXPECT_EQ(engine.ui().Raycast({60, 110}), icon->GetComponent<Graphic>());
    EXPECT_EQ(engine.ui().Raycast({100, 110}), nullptr);
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraViewAndIsDrawnThroughIt) {
    GameObject* camObject = GameObject::Create("Main Camera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 5;
    camObject->transform()->set_position({3, 2, -10});
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    GameObject* full = GameObject::Create("Backdrop", canvasObject->transform(), true);
    // Anchors on opposite corners with no extra size stretch the backdrop over the whole canvas,
    // so its corners are those of the camera's view.
    full->rectTransform()->set_anchorMin({0, 0});
    full->rectTransform()->set_anchorMax({1, 1});
    full->rectTransform()->set_sizeDelta({0, 0});
    full->AddComponent<Image>();
    GameObject* button = AddImage("Button", {0, 0, 108, 192});
    Tick();

    // 1920 pixels show 10 world units.
    Vector3 corners[4];
    full->rectTransform()->GetWorldCorners(corners);
    // Half the view is 5 units high and 5 * 1080 / 1920 = 2.8125 wide, measured from the camera at
    // (3, 2).
    EXPECT_NEAR(corners[0].x, 3 - 2.8125f, 1e-4);
    EXPECT_NEAR(corners[0].y, 2 - 5.0f, 1e-4);
    RenderList list = Render();
    ASSERT_EQ(list.batches.size(), 2u);
    // The backdrop is the earlier sibling, so it comes first in the list. Its vertices are back in
    // screen pixels although the canvas stands in world units.
    const auto& v = list.batches[0].vertices;
    EXPECT_NEAR(v[0].position.x, 0, 1e-2);
    EXPECT_NEAR(v[0].position.y, 0, 1e-2);
    EXPECT_NEAR(v[2].position.x, 1080, 1e-2);
    EXPECT_NEAR(v[2].position.y, 1920, 1e-2);
    EXPECT_EQ(engine.ui().Raycast({50, 100}), button->GetComponent<Graphic>());

    // The camera moves: the canvas follows.
    camObject->transform()->set_position({10, 0, -10});
    Tick();
    EXPECT_NEAR(canvasObject->transform()->position().x, 10, 1e-4);
    EXPECT_EQ(engine.ui().Raycast({50, 100}), button->GetComponent<Graphic>());
}

TEST_F(CanvasTest, TheRectangleIsDrivenOnlyWhenTheScreenChanges) {
    EXPECT_FALSE(engine.ui().Rebuild()) << "nothing changed since the fixture's frame";
    SetScreen(720, 1280);
    EXPECT_TRUE(engine.ui().Rebuild());
    EXPECT_EQ(canvasObject->rectTransform()->rect().width, 720);
    // Driving the rectangle must not itself count as a change, or each frame would rebuild the
    // layout.
    EXPECT_FALSE(engine.ui().Rebuild());
}

}  // namespace
