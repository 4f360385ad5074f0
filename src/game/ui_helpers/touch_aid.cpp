/*
 * Finds what a press can reach in the running scene and frames it after a long press on empty room
 * space. Update follows the primary pointer: a press on empty space starts the watch, wandering
 * off or letting go ends it, and holding long enough calls ShowOutlines. That asks Reachable,
 * which keeps an object if it takes presses itself and a raycast at a sample point on it leads
 * back to it. The frames hang under one overlay object, destroyed when its time is up, when it is
 * replaced or with this component.
 */
#include "game/ui_helpers/touch_aid.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"
#include "game/ui_helpers/outline_frame.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr const char* kRoomCanvas = "Canvas";
constexpr const char* kOverlayName = "TouchOutlines";
constexpr float kMargin = 14;

// A component that is no Behaviour has no enabled state to ask for, so being alive is enough for
// it.
bool Live(const engine::Component* c) {
    if (!c->IsAlive()) return false;
    auto* b = dynamic_cast<const engine::Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

// Whether the object answers a press, a click or a drag itself.
bool Takes(const GameObject& go) {
    using T = engine::EventTriggerType;
    for (const auto& component : go.Components()) {
        const engine::Component* c = component.get();
        if (!Live(c)) continue;
        if (auto* trigger = dynamic_cast<const engine::EventTrigger*>(c)) {
            for (const auto& entry : trigger->triggers)
                if (entry.eventID == T::PointerClick || entry.eventID == T::PointerDown || entry.eventID == T::PointerUp ||
                    entry.eventID == T::Drag || entry.eventID == T::BeginDrag)
                    return true;
            // A trigger counts by its listed events alone. Going on to the casts below could count
            // it for its type even if it lists none of the five.
            continue;
        }
        if (dynamic_cast<const engine::IPointerClickHandler*>(c) || dynamic_cast<const engine::IPointerDownHandler*>(c) ||
            dynamic_cast<const engine::IDragHandler*>(c))
            return true;
    }
    return false;
}

// The object a press on `hit` reaches: `hit` or its nearest ancestor that takes presses.
GameObject* Owner(GameObject* hit) {
    // The walk starts at the hit graphic itself, so a press on a plain label inside a button is
    // credited to the button.
    for (GameObject* go = hit; go; go = go->Parent())
        if (go->IsAlive() && Takes(*go)) return go;
    return nullptr;
}

GameObject* RoomCanvas(engine::Engine& engine) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return nullptr;
    for (GameObject* root : scene->GetRootGameObjects())
        if (root->name() == kRoomCanvas && root->activeInHierarchy()) return root;
    return nullptr;
}

// Needs a non-null object and an active scene. Update provides both: it has already left if
// RoomCanvas found nothing, which includes having no scene.
bool InRoomScene(engine::Engine& engine, GameObject* go) {
    GameObject* root = go;
    while (root->Parent()) root = root->Parent();
    for (GameObject* r : engine.activeScene()->GetRootGameObjects())
        if (r == root) return true;
    return false;
}

// The object's rectangle on screen, in pixels: lower-left and upper-right corners.
bool ScreenCorners(const GameObject& go, Vector2& low, Vector2& high) {
    engine::RectTransform* rect = go.rectTransform();
    if (!rect) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    engine::Camera* cam = engine::RectTransformUtility::CameraFor(*rect);
    for (int i = 0; i < 4; ++i) {
        // Without a camera the world corners are used as pixels directly.
        Vector2 p = cam ? cam->WorldToScreenPoint(corners[i]).xy() : corners[i].xy();
        // The first corner sets all four limits, so the caller need not initialise them. For a
        // rotated rectangle the result is the upright box around it.
        if (i == 0 || p.x < low.x) low.x = p.x;
        if (i == 0 || p.y < low.y) low.y = p.y;
        if (i == 0 || p.x > high.x) high.x = p.x;
        if (i == 0 || p.y > high.y) high.y = p.y;
    }
    return high.x > low.x && high.y > low.y;
}

// Whether a press at the object's centre, or inside one of its corners, reaches it.
bool ReachedWhereItShows(engine::Engine& engine, GameObject& go) {
    Vector2 low, high;
    if (!ScreenCorners(go, low, high)) return false;
    // The fractions are taken from the lower-left corner: a box from (100, 100) to (300, 200) is
    // probed at (200, 150), (140, 120), (260, 120), (140, 180) and (260, 180). One probe that
    // leads back is enough, so a partly covered object still counts.
    for (Vector2 f : {Vector2{0.5f, 0.5f}, Vector2{0.2f, 0.2f}, Vector2{0.8f, 0.2f}, Vector2{0.2f, 0.8f}, Vector2{0.8f, 0.8f}}) {
        engine::Graphic* hit = engine.ui().Raycast({low.x + (high.x - low.x) * f.x, low.y + (high.y - low.y) * f.y});
        if (hit && Owner(hit->gameObject()) == &go) return true;
    }
    return false;
}

void Collect(engine::Engine& engine, GameObject& go, std::vector<GameObject*>& out) {
    // Stopping here drops the whole subtree, so neither the children of an inactive object nor the
    // outline frames are looked at.
    if (!go.IsAlive() || !go.activeInHierarchy() || go.name() == kOverlayName) return;
    if (Takes(go) && ReachedWhereItShows(engine, go)) out.push_back(&go);
    for (const auto& child : go.Children()) Collect(engine, *child, out);
}

// The primary pointer: held now, and where.
bool PointerHeld(Vector2& at) {
    // A touch takes precedence over the mouse. On the frame it ends it still gives a position but
    // no longer counts as held.
    if (engine::Input::touchCount() > 0) {
        engine::Touch t = engine::Input::GetTouch(0);
        at = t.position;
        return t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
    }
    at = engine::Input::mousePosition();
    return engine::Input::GetMouseButton(0);
}

}  // namespace

std::vector<GameObject*> TouchAid::Reachable(engine::Engine& engine) {
    std::vector<GameObject*> out;
    if (!engine.activeScene()) return out;
    for (GameObject* root : engine.activeScene()->GetRootGameObjects()) Collect(engine, *root, out);
    return out;
}

int TouchAid::ShowOutlines() {
    HideOutlines();
    engine::Engine& engine = engine::Engine::Current();
    GameObject* canvas = RoomCanvas(engine);
    if (!canvas || !canvas->rectTransform()) return 0;
    // Gathered before the new overlay exists, so the raycasts meet the room without it.
    std::vector<GameObject*> reachable = Reachable(engine);
    GameObject* overlay = GameObject::Create(kOverlayName, canvas->transform(), true);
    engine::RectTransform* rect = overlay->rectTransform();
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    rect->set_pivot({0.5f, 0.5f});
    rect->set_anchoredPosition({0, 0});
    rect->set_sizeDelta({0, 0});
    overlay->transform()->SetAsLastSibling();
    engine::Camera* cam = engine::RectTransformUtility::CameraFor(*rect);
    for (GameObject* go : reachable) {
        Vector2 low, high;
        // Reachable has already passed these objects through the same test; it is repeated here
        // for the corner values.
        if (!ScreenCorners(*go, low, high)) continue;
        Vector2 a = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, low, cam);
        Vector2 b = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, high, cam);
        outline_frame::At(overlay->transform(), go->name(), a, b, kMargin);
    }
    overlay_ = overlay;
    shownTime_ = engine.time().unscaledTime;
    return static_cast<int>(reachable.size());
}

void TouchAid::HideOutlines() {
    // Destroyed at once rather than later, because ShowOutlines goes on to create a new overlay
    // with the same name under the same canvas.
    if (overlay_) engine::DestroyImmediate(overlay_.Get());
    overlay_ = nullptr;
}

void TouchAid::OnDestroy() { HideOutlines(); }

void TouchAid::Update() {
    engine::Engine& engine = engine::Engine::Current();
    double now = engine.time().unscaledTime;
    // Comes before the canvas test, so outlines still run out when the room's canvas is missing or
    // inactive.
    if (overlay_ && now - shownTime_ >= kShowSeconds) HideOutlines();
    if (!RoomCanvas(engine)) {
        watching_ = false;
        return;
    }
    Vector2 at;
    bool held = PointerHeld(at);
    if (engine::Input::PrimaryPointerWentDown()) {
        // Empty room space: nothing at all, or a picture of the room that takes no press.
        engine::Graphic* hit = engine.ui().Raycast(at);
        GameObject* go = hit ? hit->gameObject() : nullptr;
        // A hit outside the active scene, such as on UI that persists between rooms, is not empty
        // room space even if nothing there takes the press.
        watching_ = !go || (InRoomScene(engine, go) && !Owner(go));
        pressTime_ = now;
        pressAt_ = at;
        return;
    }
    if (!watching_) return;
    // Measured straight from where the press began, not along the path: 6 pixels across and 8 up
    // make exactly 10 and still pass, while 11 in one direction ends the watch.
    if (!held || (at - pressAt_).Magnitude() > kStillPixels) {
        watching_ = false;
        return;
    }
    if (now - pressTime_ >= kHoldSeconds) {
        // Cleared first, so one press shows the outlines once however long it is held.
        watching_ = false;
        ShowOutlines();
    }
}
