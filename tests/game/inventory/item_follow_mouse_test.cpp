/*
 * Tests dragging and tapping a UI element with simulated pointer input, and the picked-item image
 * that follows the pointer. Events are queued on the engine and take effect in the next Tick; the
 * outcome is read from the element's position and from the flowchart variable IsCanTri, which a
 * release or tap on the drop target sets. Positions are mostly screen pixels with y pointing up,
 * and a camera canvas needs a conversion first. Tests that loop over cases share one scene, so
 * each pass has to undo what the one before left behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "flowchart/flowchart.h"
#include "game/inventory/item_follow_mouse.h"
#include "inventory_fixture.h"

namespace inventorytest {
namespace {

using engine::InputEvent;
using engine::Vector2;

// "Box" (200 x 200 at 200, 200) drags; "Target" (200 x 200 at 600, 600) is its drop target.
class ItemFollowMouseTest : public InventoryFixture {
protected:
    // The two lookups need the loaded scene. The pointers stay good for the whole test because no
    // scene is loaded again.
    ItemFollowMouseTest() {
        Load("DragRoom");
        box = engine::GameObject::Find("Box");
        story = engine::GameObject::Find("Story")->GetComponent<flowchart::Flowchart>();
    }
    // One event per frame, so press, moves and release reach the element in separate frames, as
    // from a real pointer.
    void Input(InputEvent::Type type, Vector2 p) {
        engine.QueueInput({type, p});
        Tick();
    }
    // Presses at `from`, moves through `path` with the button held, releases at the last point.
    void Drag(Vector2 from, const std::vector<Vector2>& path) {
        Input(InputEvent::Type::MouseDown, from);
        for (Vector2 p : path) Input(InputEvent::Type::MouseMove, p);
        // The path must not be empty. Releasing at its last point adds no movement of its own.
        Input(InputEvent::Type::MouseUp, path.back());
    }
    engine::GameObject* box = nullptr;
    flowchart::Flowchart* story = nullptr;
};

TEST_F(ItemFollowMouseTest, TheElementMovesByThePointersMovementWhereverItWasGrabbed) {
    // The box covers 200 to 400 both ways, so these are its centre and points near two opposite
    // corners. An element that jumped to centre itself on the pointer would pass for the first and
    // fail for the others.
    for (Vector2 grab : {Vector2{300, 300}, Vector2{205, 395}, Vector2{390, 210}}) {
        SCOPED_TRACE(testing::Message() << grab.x << "," << grab.y);
        engine::Vector3 before = box->transform()->position();
        std::vector<Vector2> path;
        // Five steps of (20, 8) add up to the (100, 40) expected below.
        for (int step = 1; step <= 5; ++step)
            path.push_back({grab.x + 20.0f * static_cast<float>(step), grab.y + 8.0f * static_cast<float>(step)});
        Drag(grab, path);
        engine::Vector3 after = box->transform()->position();
        EXPECT_FLOAT_EQ(after.x - before.x, 100);
        EXPECT_FLOAT_EQ(after.y - before.y, 40);
        // Back to where it started, for the next grab point.
        box->transform()->set_position(before);
    }
    // No path goes beyond x = 490 or y = 435, while the target begins at 600, so these releases
    // must leave the variable alone.
    EXPECT_FALSE(story->GetBooleanVariable("IsCanTri"));
}

// Screen rectangle of the box (its canvas may be drawn through a camera).
engine::Rect BoxOnScreen(engine::GameObject* box, engine::Camera* cam) {
    // Corners 0 and 2 serve as lower left and upper right. Both go through the camera, so the size
    // comes out in screen pixels as well.
    engine::Vector3 c[4];
    box->rectTransform()->GetWorldCorners(c);
    engine::Vector2 lo = cam ? cam->WorldToScreenPoint(c[0]).xy() : c[0].xy();
    engine::Vector2 hi = cam ? cam->WorldToScreenPoint(c[2]).xy() : c[2].xy();
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Dropped under a bar or past the screen's edge, the element stays whole between the bars and
// follows the pointer again as it comes back.
TEST_F(ItemFollowMouseTest, TheElementStaysWholeBetweenTheBars) {
    // Builds a panel with a full-width strip under it. The pivot at (0, 0) makes the position the
    // strip's lower left corner, so the bars cover y from 1730 to 1920 and from 0 to 220.
    auto bar = [&](const char* name, float y, float h) {
        engine::GameObject* panel = engine::GameObject::Create(name, true);
        engine::GameObject* strip = engine::GameObject::Create("Bar", panel->transform(), true);
        strip->rectTransform()->set_pivot({0, 0});
        strip->rectTransform()->set_sizeDelta({1080, h});
        strip->transform()->set_position({0, y, 0});
    };
    bar("Top_Panel", 1920 - 190, 190);
    bar("ItemInventoryTab_Panel", 0, 220);
    // Grabbed at its centre and pulled to y = 40, the box would reach down to -60. It is held at
    // 220 instead.
    Drag({300, 300}, {{300, 150}, {300, 40}});
    EXPECT_FLOAT_EQ(BoxOnScreen(box, nullptr).y, 220) << "resting on the inventory bar";
    // The box now lies at (200, 220), so this again grabs its centre. Following the pointer freely
    // it would end at (970, 1800); the limits keep it at (880, 1530), with its right edge at 1080
    // and its top at 1730.
    Drag({300, 320}, {{700, 1800}, {1070, 1900}});
    engine::Rect r = BoxOnScreen(box, nullptr);
    EXPECT_FLOAT_EQ(r.x + r.width, 1080);
    EXPECT_FLOAT_EQ(r.y + r.height, 1920 - 190) << "under the top bar";
    // Takes the box by its centre once more, at (980, 1630), and leads it back to open space. Any
    // offset left over from being held at the edge would show as a shift from (600, 800).
    Drag({980, 1630}, {{900, 1000}, {700, 900}});
    r = BoxOnScreen(box, nullptr);
    EXPECT_FLOAT_EQ(r.x, 700 - 100);
    EXPECT_FLOAT_EQ(r.y, 900 - 100) << "grabbed at its centre, it is under the pointer again";
}

// On a canvas drawn through a camera the element still moves on screen by the pointer's movement.
TEST_F(ItemFollowMouseTest, OnACameraCanvasTheElementMovesByThePointersMovement) {
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 9.6f;
    auto* canvas = engine::GameObject::Find("UICanvas")->GetComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    // Lets a frame pass with the new render mode before the box is measured. World units and
    // pixels need not agree on this canvas, so the box is measured through the camera from here
    // on.
    Tick();
    engine::Rect before = BoxOnScreen(box, cam);
    Vector2 grab{before.x + 100, before.y + 100};
    Drag(grab, {{grab.x + 60, grab.y + 20}, {grab.x + 100, grab.y + 40}});
    engine::Rect after = BoxOnScreen(box, cam);
    // The way through the camera and back costs some rounding, so a hundredth of a pixel is
    // allowed.
    EXPECT_NEAR(after.x - before.x, 100, 0.01);
    EXPECT_NEAR(after.y - before.y, 40, 0.01);
}

struct DropCase {
    const char* what;
    std::vector<Vector2> path;
    bool sets;
};

TEST_F(ItemFollowMouseTest, OnlyAReleaseOverTheDropTargetSetsIsCanTri) {
    // The target covers 600 to 800 both ways. The first path ends inside it, the second stays
    // outside, and the third goes in at (700, 700) but is out again at (500, 900) when the button
    // is released.
    const DropCase cases[] = {
        {"over the target", {{400, 400}, {600, 600}, {700, 700}}, true},
        {"away from it", {{400, 400}, {500, 900}}, false},
        {"after leaving it again", {{400, 400}, {700, 700}, {500, 900}}, false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        box->transform()->set_position({200, 200, 0});
        story->SetBooleanVariable("IsCanTri", false);
        Drag({300, 300}, c.path);
        EXPECT_EQ(story->GetBooleanVariable("IsCanTri"), c.sets);
        // Holds for the first case too, where the pointer still rests on the target: the release
        // itself clears the state.
        EXPECT_FALSE(box->GetComponent<ItemFollowMouse>()->IsOverTarget());
        Input(InputEvent::Type::MouseMove, {1000, 100});  // leave the target before the next case
    }
}

TEST_F(ItemFollowMouseTest, AReleaseSetsTheVariableOnceAndNotAgainWithoutAnotherEnter) {
    auto* drag = box->GetComponent<ItemFollowMouse>();
    // Calls the handlers directly, without a pointer. The first release uses up the enter, so the
    // second has nothing to act on and leaves the variable false.
    drag->TriPointerEnter();
    drag->PointerUp();
    EXPECT_TRUE(story->GetBooleanVariable("IsCanTri"));
    story->SetBooleanVariable("IsCanTri", false);
    drag->PointerUp();
    EXPECT_FALSE(story->GetBooleanVariable("IsCanTri"));
}

// The tap form: taps on the box ("B", at 300, 300) and the target ("T", at 700, 700), or a drag
// of the box away from both ("D").
struct TapCase {
    const char* what;
    // One letter per step, carried out from left to right.
    const char* steps;
    bool touch;
    bool sets;
    bool liftedAfter;
};

TEST_F(ItemFollowMouseTest, ATapLiftsTheElementAndATapOnTheTargetPlacesIt) {
    // In "BBT" the second tap puts the box down again, so the tap on the target finds nothing
    // lifted. In "BDT" the drag between the taps ends the lift in the same way.
    const TapCase cases[] = {
        {"box, then target", "BT", false, true, false},
        {"box, then target, by touch", "BT", true, true, false},
        {"target alone", "T", false, false, false},
        {"box", "B", false, false, true},
        {"box twice, then target", "BBT", false, false, false},
        {"box, a drag away, then target", "BDT", false, false, false},
    };
    auto* drag = box->GetComponent<ItemFollowMouse>();
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        box->transform()->set_position({200, 200, 0});
        story->SetBooleanVariable("IsCanTri", false);
        auto down = c.touch ? InputEvent::Type::TouchDown : InputEvent::Type::MouseDown;
        auto up = c.touch ? InputEvent::Type::TouchUp : InputEvent::Type::MouseUp;
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 'D') {
                Drag({box->transform()->position().x + 100, box->transform()->position().y + 100}, {{400, 300}, {420, 320}});
                continue;
            }
            // The box is looked up where it is now, since an earlier step may have moved it;
            // adding 100 to its lower left corner gives its centre.
            Vector2 at = *s == 'B' ? Vector2{box->transform()->position().x + 100, box->transform()->position().y + 100}
                                   : Vector2{700, 700};
            Input(down, at);
            Input(up, at);
        }
        EXPECT_EQ(story->GetBooleanVariable("IsCanTri"), c.sets);
        EXPECT_EQ(drag->IsLifted(), c.liftedAfter);
        if (drag->IsLifted()) Input(down, {300, 300}), Input(up, {300, 300});  // put it down for the next case
        Input(InputEvent::Type::MouseMove, {1000, 100});
    }
}

TEST_F(ItemFollowMouseTest, APressEndedByAScreenOverTheRoomLiftsNothing) {
    Input(InputEvent::Type::MouseDown, {300, 300});
    // Press and release at one point would otherwise make a tap and lift the box. Cancelling in
    // between means the later release belongs to no press.
    engine::EventSystem::current().CancelPresses();
    Tick();
    Input(InputEvent::Type::MouseUp, {300, 300});
    EXPECT_FALSE(box->GetComponent<ItemFollowMouse>()->IsLifted());
}

class PickedItemFollowTest : public InventoryFixture {
protected:
    PickedItemFollowTest() { Load("InventoryBar"); }
};

TEST_F(PickedItemFollowTest, ThePickedItemImageGoesUnderThePointerOnlyWhileAnItemIsPicked) {
    Store({1});
    engine::Transform* image = manager()->PickedItem()->transform();
    engine::Vector3 start = image->localPosition();
    engine.QueueInput({InputEvent::Type::MouseMove, {300, 700}});
    Tick();
    // Called by hand after the pointer has moved, so that an image following it with nothing
    // picked would be caught.
    manager()->PickItemFollowMouse();
    EXPECT_EQ(image->localPosition(), start) << "nothing picked";

    Pick(0);
    // Pick(0) clicked at (50, 50), so the pointer has to be brought back to (300, 700) before the
    // position is checked.
    engine.QueueInput({InputEvent::Type::MouseMove, {300, 700}});
    Tick();
    manager()->PickItemFollowMouse();
    // The canvas fills the 1080 x 1920 screen with its pivot in the middle.
    EXPECT_EQ(image->localPosition(), (engine::Vector3{300 - 540, 700 - 960, 0}));
    // The same point seen twice: (-240, -260) from the canvas's middle is pixel (300, 700), as
    // world and screen positions coincide on this canvas.
    EXPECT_EQ(image->position(), (engine::Vector3{300, 700, 0}));
}

}  // namespace
}  // namespace inventorytest
