// The UI's per-frame work, called by the engine: pointer events at step 2 of the frame, layout
// and mesh rebuilds at step 6, and the draw list for the backend.
//
// Only marked work is done. Components mark what they change: a graphic its mesh, a layout group
// its layout, the object model the drawing order (MarkOrderChanged), a group fader its values.
// The drawing order (root canvases by sorting order, each tree in hierarchy order) and the group
// values are cached and rebuilt lazily when marked; rectangles are rechecked only when some
// transform moved (Transform::Epoch).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/frame_ui.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class GridLayoutGroup;
class GameObject;
class InputState;
class EventSystem;
struct RenderList;

class UISystem final : public FrameUI {
public:
    UISystem();
    ~UISystem() override;

    // Raycasts the pointer and dispatches down, up, click, drag, enter and exit.
    void ProcessInput(const InputState& input) override;
    // Rebuilds what was marked changed: canvas sizes, layouts, graphic meshes (with their mesh
    // effects). Answers whether anything was rebuilt or changed.
    bool Rebuild() override;
    // Every visible graphic's triangles in drawing order, in screen pixels.
    void BuildRenderList(RenderList& out) override;

    EventSystem& eventSystem() { return *eventSystem_; }

    // The front-most graphic under a screen point that catches the pointer (active, raycast
    // target, under groups that block), or null. Uses the layout as last updated.
    Graphic* Raycast(Vector2 screenPoint);

    // Canvases register themselves while active.
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    // Something changed the drawing order (a graphic came or went, a sibling moved).
    void MarkOrderChanged() override { orderChanged_ = true; }
    // Something changed what is drawn without a rebuild (a tint).
    void MarkChanged() { changed_ = true; }
    // A group fader's alpha or flags changed.
    void MarkGroupsChanged() { groupsChanged_ = true; }
    // A graphic started or stopped catching the pointer.
    void MarkRaycastChanged() {
        ++stateVersion_;
        changed_ = true;
    }

    // Used by graphics and layout groups to ask for a rebuild.
    void QueueGraphic(Graphic* g);
    void QueueLayout(GridLayoutGroup* g);
    void AddLayoutGroup(GridLayoutGroup* g);
    void RemoveLayoutGroup(GridLayoutGroup* g);

private:
    struct DrawItem {
        Graphic* graphic;
        Canvas* canvas;
        int group;  // index into groups_, -1 for none
    };
    struct GroupNode {
        CanvasGroup* group;
        int parent;  // enclosing group node, -1 for none
        float alpha;
        bool blocksRaycasts;
    };

    // Canvas rectangles, the cached order and group values, and layout groups; answers whether
    // anything changed.
    bool UpdateLayout();
    void RefreshOrder();
    void Collect(GameObject* go, Canvas* canvas, int group);
    void ResolveGroups();
    float AlphaOf(const DrawItem& item) const { return item.group < 0 ? 1.0f : groups_[static_cast<size_t>(item.group)].alpha; }

    std::unique_ptr<EventSystem> eventSystem_;
    std::vector<Canvas*> canvases_;  // registration order
    std::vector<Canvas*> roots_;     // root canvases in drawing order
    std::vector<DrawItem> items_;    // drawing order
    std::vector<GroupNode> groups_;
    std::vector<Ref<Graphic>> graphicQueue_;
    std::vector<Ref<GridLayoutGroup>> layoutQueue_, layoutWork_;
    std::vector<GridLayoutGroup*> layoutGroups_;  // active ones
    VertexHelper scratch_;

    uint64_t rectEpoch_ = 0;    // transform epoch when graphic rectangles were last checked
    uint64_t layoutEpoch_ = 0;  // ... and layout group rectangles
    uint64_t stateVersion_ = 1;  // bumped when the raycast result may change without a move

    // The last raycast, reused while nothing that affects it changed.
    Vector2 rayPoint_;
    uint64_t rayEpoch_ = 0, rayVersion_ = 0;
    Graphic* rayHit_ = nullptr;

    bool orderChanged_ = true;
    bool groupsChanged_ = true;
    bool changed_ = true;
};

}  // namespace engine
