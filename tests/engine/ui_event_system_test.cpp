// Pointer events: which object gets them, in which order, and how group faders let them pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The Events() log is shared by all tests of the program. The fixture's constructor empties it, so
// each test starts with none, but within a test entries pile up until cleared.
class EventSystemTest : public UIFixture {};

TEST_F(EventSystemTest, ClickReachesOnlyTheFrontMostGraphic) {
    GameObject* back = AddImage("Back", {100, 100, 200, 200});
    back->AddComponent<Recorder>();
    GameObject* front = AddImage("Front", {150, 150, 200, 200});
    front->AddComponent<Recorder>();

    Click({200, 200});  // both cover it: the later sibling is on top
    EXPECT_THAT(Events(), ElementsAre("Front:Enter", "Front:Down", "Front:Up", "Front:Click"));

    Events().clear();
    Click({120, 120});  // the back one alone
    // No move came first: the press itself carries the new position, so the hover changes before
    // the press is delivered, exit ahead of enter.
    EXPECT_THAT(Events(), ElementsAre("Front:Exit", "Back:Enter", "Back:Down", "Back:Up", "Back:Click"));

    Events().clear();
    front->transform()->SetAsFirstSibling();  // now drawn first, so behind
    Click({200, 200});
    EXPECT_THAT(Events(), ElementsAre("Back:Down", "Back:Up", "Back:Click"));
}

// The hit object is the start of the search, not its end: the event climbs the parents until one
// has a handler for it.
TEST_F(EventSystemTest, EventsGoToTheNearestAncestorWithAHandler) {
    GameObject* panel = AddImage("Panel", {0, 0, 400, 400});
    panel->AddComponent<ClickRecorder>();
    GameObject* icon = AddImage("Icon", {10, 10, 50, 50}, panel->transform());
    AddImage("Badge", {5, 5, 20, 20}, icon->transform());

    Click({20, 20});  // hits the badge, which has no handler, nor has the icon
    EXPECT_THAT(Events(), ElementsAre("Panel:Click"));
}

TEST_F(EventSystemTest, GraphicsThatAreNotRaycastTargetsLetThePointerThrough) {
    AddImage("Back", {0, 0, 300, 300})->AddComponent<ClickRecorder>();
    GameObject* glass = AddImage("Glass", {0, 0, 300, 300});
    glass->AddComponent<ClickRecorder>();

    glass->GetComponent<Graphic>()->set_raycastTarget(false);
    Click({50, 50});
    glass->GetComponent<Graphic>()->set_raycastTarget(true);
    Click({50, 50});
    glass->SetActive(false);
    Click({50, 50});
    EXPECT_THAT(Events(), ElementsAre("Back:Click", "Glass:Click", "Back:Click"));
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedObject) {
    AddImage("A", {0, 0, 100, 100})->AddComponent<ClickRecorder>();
    AddImage("B", {200, 0, 100, 100})->AddComponent<ClickRecorder>();

    Press({50, 50});
    Release({250, 50});
    EXPECT_THAT(Events(), IsEmpty());

    Press({50, 50});
    // ClickRecorder handles no drags, so this long move leaves the press as it is, and going off A
    // does not cancel it.
    MoveTo({250, 50});
    Release({60, 60});  // back over A before letting go
    EXPECT_THAT(Events(), ElementsAre("A:Click"));
}

// An ancestor counts as hovered as long as the pointer is over one of its descendants, so moving
// to the child enters only the child. Leaving the chain exits from the innermost object outwards,
// before anything new is entered.
TEST_F(EventSystemTest, EnterAndExitFollowTheHoveredChain) {
    GameObject* card = AddImage("Card", {100, 100, 300, 300});
    card->AddComponent<Recorder>();
    AddImage("Corner", {0, 0, 50, 50}, card->transform())->AddComponent<Recorder>();
    AddImage("Other", {600, 100, 100, 100})->AddComponent<Recorder>();

    MoveTo({300, 300});
    EXPECT_THAT(Events(), ElementsAre("Card:Enter"));
    Events().clear();
    MoveTo({110, 110});  // onto the child: the card stays entered
    EXPECT_THAT(Events(), ElementsAre("Corner:Enter"));
    Events().clear();
    MoveTo({112, 112});  // within the same object: nothing
    EXPECT_THAT(Events(), IsEmpty());
    MoveTo({650, 150});
    EXPECT_THAT(Events(), ElementsAre("Corner:Exit", "Card:Exit", "Other:Enter"));
    Events().clear();
    MoveTo({900, 900});
    EXPECT_THAT(Events(), ElementsAre("Other:Exit"));
}

TEST_F(EventSystemTest, TouchEntersOnPressAndExitsOnRelease) {
    AddImage("Key", {100, 100, 100, 100})->AddComponent<Recorder>();

    // A finger has no position before it lands, so the press itself must bring the enter, ahead of
    // the down.
    Touch(InputEvent::Type::TouchDown, {150, 150}, 3);
    EXPECT_THAT(Events(), ElementsAre("Key:Enter", "Key:Down"));
    EXPECT_TRUE(engine.ui().eventSystem().IsPointerOverGameObject(3));
    Events().clear();
    Touch(InputEvent::Type::TouchUp, {150, 150}, 3);
    EXPECT_THAT(Events(), ElementsAre("Key:Up", "Key:Click", "Key:Exit"));

    Events().clear();
    // Both events are queued before the one Tick. They have to be handled one by one in order;
    // keeping only the state at the end of the frame would lose the press.
    engine.QueueInput({InputEvent::Type::TouchDown, {150, 150}, 0, 4});
    engine.QueueInput({InputEvent::Type::TouchUp, {150, 150}, 0, 4});
    Tick();  // down and up within one frame still make a click
    EXPECT_THAT(Events(), ElementsAre("Key:Enter", "Key:Down", "Key:Up", "Key:Click", "Key:Exit"));
}

// The distance is measured from the press: 6 pixels stay under the threshold of 10, while (180,
// 170) is about 36 away and starts the drag. The first delta counts from the last position, (156,
// 150), and so is (24, 20) and not (30, 20).
TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndDeltasAddUpToTheMovement) {
    GameObject* item = AddImage("Item", {100, 100, 100, 100});
    auto* rec = item->AddComponent<Recorder>();
    AddImage("Target", {600, 600, 200, 200})->AddComponent<Recorder>();
    engine.ui().eventSystem().dragThreshold = 10;

    Press({150, 150});
    MoveTo({156, 150});  // 6 px: not yet a drag
    EXPECT_THAT(Events(), ElementsAre("Item:Enter", "Item:Down"));
    Events().clear();

    MoveTo({180, 170});
    // The dragged item keeps receiving the drag wherever the pointer goes, while enter and exit
    // follow what lies below it.
    MoveTo({400, 400});
    MoveTo({700, 650});
    Release({700, 650});
    // Within one move, BeginDrag precedes the first Drag, and hover changes precede the Drag. On
    // release the pressed item gets Up, then the object below gets Drop, and EndDrag closes the
    // sequence; no click follows.
    EXPECT_THAT(Events(), ElementsAre("Item:BeginDrag", "Item:Drag", "Item:Exit", "Item:Drag", "Target:Enter",
                                      "Item:Drag", "Item:Up", "Target:Drop", "Item:EndDrag"));
    Vector2 sum{};
    for (Vector2 d : rec->dragDeltas) sum += d;
    EXPECT_EQ(sum, Vector2(700 - 156, 650 - 150)) << "every move from the drag's start is delivered";
    EXPECT_EQ(rec->dragDeltas.front(), Vector2(24, 20));
    // The mouse pointer's data, kept under the id -1, outlives the release. The press position may
    // still be read, but the drag state has to be reset, or a later move could carry on the
    // finished drag.
    const PointerEventData* mouse = engine.ui().eventSystem().PointerData(-1);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->pressPosition, Vector2(150, 150));
    EXPECT_FALSE(mouse->dragging);
    EXPECT_FALSE(mouse->pointerDrag);
}

TEST_F(EventSystemTest, AFingerDraggingEntersAndLeavesWhatItPassesOver) {
    AddImage("Item", {100, 100, 100, 100})->AddComponent<Recorder>();
    AddImage("Target", {600, 600, 200, 200})->AddComponent<Recorder>();

    Touch(InputEvent::Type::TouchDown, {150, 150});
    Touch(InputEvent::Type::TouchMove, {400, 400});
    Touch(InputEvent::Type::TouchMove, {700, 650});
    Events().clear();
    Touch(InputEvent::Type::TouchUp, {700, 650});
    // Unlike with the mouse, the target is also left once the drag has ended, since a lifted
    // finger hovers over nothing.
    EXPECT_THAT(Events(), ElementsAre("Item:Up", "Target:Drop", "Item:EndDrag", "Target:Exit"));
}

// A screen opening over the game mid-press: whoever was pressed, dragged or hovered is let go,
// nothing is clicked or dropped, and the held button or finger does nothing until pressed again.
TEST_F(EventSystemTest, CancelledPressesEndWithoutClickOrDrop) {
    struct Case {
        const char* name;
        bool touch;
        bool drag;
        std::vector<std::string> onCancel;
    };
    const Case cases[] = {
        {"mouse press", false, false, {"Item:Exit", "Item:Up"}},
        {"mouse drag over the target", false, true, {"Target:Exit", "Item:Up", "Item:EndDrag"}},
        {"finger drag over the target", true, true, {"Target:Exit", "Item:Up", "Item:EndDrag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* item = AddImage("Item", {100, 100, 100, 100});
        item->AddComponent<Recorder>();
        GameObject* target = AddImage("Target", {600, 600, 200, 200});
        target->AddComponent<Recorder>();
        auto pointer = [&](InputEvent::Type mouse, InputEvent::Type finger, Vector2 p) {
            if (c.touch) Touch(finger, p);
            else engine.QueueInput(InputEvent{mouse, p}), Tick();
        };
        pointer(InputEvent::Type::MouseDown, InputEvent::Type::TouchDown, {150, 150});
        if (c.drag) {
            pointer(InputEvent::Type::MouseMove, InputEvent::Type::TouchMove, {400, 400});
            pointer(InputEvent::Type::MouseMove, InputEvent::Type::TouchMove, {700, 650});
        }
        Events().clear();
        // Delivers its events during the call, with no Tick. The hovered object is left first,
        // then the pressed one gets Up, then EndDrag if a drag was running.
        engine.ui().eventSystem().CancelPresses();
        EXPECT_EQ(Events(), c.onCancel);
        Events().clear();
        // The button or finger is still held, so its move and release still arrive. They may
        // change the hover but not begin, continue or finish anything.
        pointer(InputEvent::Type::MouseMove, InputEvent::Type::TouchMove, {160, 160});
        pointer(InputEvent::Type::MouseUp, InputEvent::Type::TouchUp, {160, 160});
        for (const std::string& e : Events())
            EXPECT_THAT(e, ::testing::Not(::testing::AnyOf(::testing::EndsWith("Drag"), ::testing::EndsWith("Up"),
                                                           ::testing::EndsWith("Click"), ::testing::EndsWith("Drop"))));
        // The name before :: is looked up among namespaces and types only, so the fixture's member
        // engine does not get in the way. The objects go so that the next case has their places to
        // itself, and the log is cleared after the Tick in case that frame records something.
        engine::Destroy(item);
        engine::Destroy(target);
        Tick();
        Events().clear();
    }
}

// Groups do not stop the pointer themselves: they decide whether the graphic below them in the
// tree may be hit. When it may not, the raycast goes on to Back.
TEST_F(EventSystemTest, NonBlockingGroupsLetTheClickReachTheGraphicBehind) {
    AddImage("Back", {0, 0, 500, 500})->AddComponent<ClickRecorder>();
    GameObject* outer = GameObject::Create("Outer", canvasObject->transform(), true);
    Place(outer, {0, 0, 500, 500});
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    GameObject* inner = GameObject::Create("Inner", outer->transform(), true);
    Place(inner, {0, 0, 500, 500});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    AddImage("Front", {0, 0, 100, 100}, inner->transform())->AddComponent<ClickRecorder>();

    struct Case {
        bool outerBlocks, innerBlocks, innerIgnoresParents;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, false, "Front:Click"},
        {false, true, false, "Back:Click"},  // any non-blocking group above lets it through
        {true, false, false, "Back:Click"},
        {false, true, true, "Front:Click"},  // the inner group stops looking further up
        {false, false, true, "Back:Click"},
    };
    for (const Case& c : cases) {
        outerGroup->set_blocksRaycasts(c.outerBlocks);
        innerGroup->set_blocksRaycasts(c.innerBlocks);
        innerGroup->set_ignoreParentGroups(c.innerIgnoresParents);
        Events().clear();
        Click({50, 50});
        EXPECT_THAT(Events(), ElementsAre(c.expected))
            << "outer blocks " << c.outerBlocks << ", inner blocks " << c.innerBlocks << ", ignores "
            << c.innerIgnoresParents;
    }

    // Invisible is not the same as absent: an alpha-0 group that blocks still catches clicks.
    outerGroup->set_blocksRaycasts(true);
    innerGroup->set_blocksRaycasts(true);
    outerGroup->set_alpha(0);
    Events().clear();
    Click({50, 50});
    EXPECT_THAT(Events(), ElementsAre("Front:Click"));
}

TEST_F(EventSystemTest, TheCanvasWithTheHigherSortingOrderIsHitFirst) {
    GameObject* otherObject = GameObject::Create("Popup", true);
    auto* other = otherObject->AddComponent<Canvas>();
    AddImage("Dialog", {0, 0, 200, 200}, otherObject->transform())->AddComponent<ClickRecorder>();
    AddImage("Page", {0, 0, 200, 200})->AddComponent<ClickRecorder>();
    // Both canvases cover the point, so sortingOrder decides: 5 against 0 gives Page, 5 against 6
    // gives Dialog. The change counts from the next click on.
    canvas->sortingOrder = 5;
    other->sortingOrder = 0;

    Click({50, 50});
    other->sortingOrder = 6;
    Click({50, 50});
    EXPECT_THAT(Events(), ElementsAre("Page:Click", "Dialog:Click"));
}

// Placed ahead of a second handler on the same object to show that an exception ends only the call
// that threw it.
class Thrower : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("the hinge is stuck"); }
};

class SelfDestroyer : public Behaviour, public IPointerDownHandler {
public:
    // Removes the object while its own event is being delivered, so the event system may not use
    // the object after this call returns.
    void OnPointerDown(PointerEventData&) override { DestroyImmediate(gameObject()); }
};

TEST_F(EventSystemTest, AFailingHandlerIsReportedAndTheOthersStillRun) {
    GameObject* door = AddImage("Door", {0, 0, 100, 100});
    door->AddComponent<Thrower>();
    door->AddComponent<ClickRecorder>();
    LogCapture log;

    Click({50, 50});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnPointerClick failed: the hinge is stuck"));
    EXPECT_THAT(Events(), ElementsAre("Door:Click"));

    // A handler that destroys its own object ends that object's events, nothing else.
    Ref<GameObject> bomb = AddImage("Bomb", {200, 0, 100, 100});
    bomb->AddComponent<SelfDestroyer>();
    Click({250, 50});
    // A Ref tests false once its object is gone, where a plain pointer would dangle.
    EXPECT_FALSE(bomb);
    Click({50, 50});
    EXPECT_THAT(Events(), ElementsAre("Door:Click", "Door:Click"));
}

TEST_F(EventSystemTest, PointerOverGameObjectFollowsTheLastRaycast) {
    // Has no handler: being hit as a graphic is enough to count.
    AddImage("Bar", {0, 0, 1080, 200});
    EventSystem& events = engine.ui().eventSystem();
    MoveTo({500, 100});
    EXPECT_TRUE(events.IsPointerOverGameObject());
    MoveTo({500, 1000});
    EXPECT_FALSE(events.IsPointerOverGameObject());
    EXPECT_FALSE(events.IsPointerOverGameObject(7)) << "a finger never seen";
}

}  // namespace
