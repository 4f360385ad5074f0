#include <gtest/gtest.h>

#include <vector>

#include "engine/transform.h"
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
    ItemFollowMouseTest() {
        Load("DragRoom");
        box = engine::GameObject::Find("Box");
        story = engine::GameObject::Find("Story")->GetComponent<flowchart::Flowchart>();
    }
    void Input(InputEvent::Type type, Vector2 p) {
        engine.QueueInput({type, p});
        Tick();
    }
    // Presses at `from`, moves through `path` with the button held, releases at the last point.
    void Drag(Vector2 from, const std::vector<Vector2>& path) {
        Input(InputEvent::Type::MouseDown, from);
        for (Vector2 p : path) Input(InputEvent::Type::MouseMove, p);
        Input(InputEvent::Type::MouseUp, path.back());
    }
    engine::GameObject* box = nullptr;
    flowchart::Flowchart* story = nullptr;
};

TEST_F(ItemFollowMouseTest, TheElementMovesByThePointersMovementWhereverItWasGrabbed) {
    for (Vector2 grab : {Vector2{300, 300}, Vector2{205, 395}, Vector2{390, 210}}) {
        SCOPED_TRACE(testing::Message() << grab.x << "," << grab.y);
        engine::Vector3 before = box->transform()->position();
        std::vector<Vector2> path;
        for (int step = 1; step <= 5; ++step)
            path.push_back({grab.x + 20.0f * static_cast<float>(step), grab.y + 8.0f * static_cast<float>(step)});
        Drag(grab, path);
        engine::Vector3 after = box->transform()->position();
        EXPECT_FLOAT_EQ(after.x - before.x, 100);
        EXPECT_FLOAT_EQ(after.y - before.y, 40);
        // Back to where it started, for the next grab point.
        box->transform()->set_position(before);
    }
    EXPECT_FALSE(story->GetBooleanVariable("IsCanTri"));
}

struct DropCase {
    const char* what;
    std::vector<Vector2> path;
    bool sets;
};

TEST_F(ItemFollowMouseTest, OnlyAReleaseOverTheDropTargetSetsIsCanTri) {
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
        EXPECT_FALSE(box->GetComponent<ItemFollowMouse>()->IsOverTarget());
        Input(InputEvent::Type::MouseMove, {1000, 100});  // leave the target before the next case
    }
}

TEST_F(ItemFollowMouseTest, AReleaseSetsTheVariableOnceAndNotAgainWithoutAnotherEnter) {
    auto* drag = box->GetComponent<ItemFollowMouse>();
    drag->TriPointerEnter();
    drag->PointerUp();
    EXPECT_TRUE(story->GetBooleanVariable("IsCanTri"));
    story->SetBooleanVariable("IsCanTri", false);
    drag->PointerUp();
    EXPECT_FALSE(story->GetBooleanVariable("IsCanTri"));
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
    manager()->PickItemFollowMouse();
    EXPECT_EQ(image->localPosition(), start) << "nothing picked";

    Pick(0);
    engine.QueueInput({InputEvent::Type::MouseMove, {300, 700}});
    Tick();
    manager()->PickItemFollowMouse();
    // The canvas fills the 1080 x 1920 screen with its pivot in the middle.
    EXPECT_EQ(image->localPosition(), (engine::Vector3{300 - 540, 700 - 960, 0}));
    EXPECT_EQ(image->position(), (engine::Vector3{300, 700, 0}));
}

}  // namespace
}  // namespace inventorytest
