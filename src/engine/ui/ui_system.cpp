#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/kinds_by_type.h"
#include "engine/render_list.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"

namespace engine {
namespace {
// Nested layout groups settle within a few passes; the cap stops a layout that keeps resizing
// its own parent.
constexpr int kMaxLayoutPasses = 8;

// Whether a component's type is a group or a graphic: a rebuild asks it of every component of
// every object. The UI is built on the main thread only.
struct UIKinds {
    bool group = false, graphic = false;
};

const UIKinds& KindsOf(Component* c) {
    static KindsByType<UIKinds> known;
    return known.Of(*c, [](const Component& of) {
        return UIKinds{dynamic_cast<const CanvasGroup*>(&of) != nullptr, dynamic_cast<const Graphic*>(&of) != nullptr};
    });
}
}  // namespace

std::unique_ptr<FrameUI> MakeFrameUI() { return std::make_unique<UISystem>(); }

UISystem& Engine::ui() { return static_cast<UISystem&>(*ui_); }

UISystem::UISystem() : eventSystem_(std::make_unique<EventSystem>(*this)) {}
UISystem::~UISystem() = default;

void UISystem::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    orderChanged_ = true;
}

void UISystem::RemoveCanvas(Canvas* c) {
    std::erase(canvases_, c);
    orderChanged_ = true;
}

void UISystem::QueueGraphic(Graphic* g) { graphicQueue_.emplace_back(g); }
void UISystem::QueueLayout(GridLayoutGroup* g) { layoutQueue_.emplace_back(g); }

void UISystem::AddLayoutGroup(GridLayoutGroup* g) {
    if (std::find(layoutGroups_.begin(), layoutGroups_.end(), g) == layoutGroups_.end()) layoutGroups_.push_back(g);
}

void UISystem::RemoveLayoutGroup(GridLayoutGroup* g) { std::erase(layoutGroups_, g); }

void UISystem::ProcessInput(const InputState& input) {
    if (UpdateLayout()) changed_ = true;
    eventSystem_->Process(input);
}

bool UISystem::Rebuild() {
    bool changed = UpdateLayout();
    if (rectEpoch_ != Transform::Epoch()) {
        for (const DrawItem& item : items_) item.graphic->CheckRect();
        rectEpoch_ = Transform::Epoch();
    }
    if (!graphicQueue_.empty()) {
        changed = true;
        // A rebuild may queue more (an effect touching another graphic): index, not iterators.
        for (size_t i = 0; i < graphicQueue_.size(); ++i) {
            Graphic* g = graphicQueue_[i].Get();
            if (!g) continue;
            if (g->isActiveAndEnabled()) g->RebuildMesh(scratch_);
            else g->queued_ = false;  // marked again when it comes back
        }
        graphicQueue_.clear();
    }
    changed = changed || changed_;
    changed_ = false;
    return changed;
}

bool UISystem::UpdateLayout() {
    bool changed = false;
    // The cached canvases are only read while the order is known to be current.
    if (!orderChanged_)
        for (Canvas* c : roots_)
            if (c->sortingOrder != c->sortKey_) orderChanged_ = true;
    if (orderChanged_) {
        RefreshOrder();
        changed = true;
    } else if (groupsChanged_) {
        ResolveGroups();
        changed = true;
    }
    const ScreenState& screen = Engine::Current().screen();
    for (Canvas* c : roots_) changed = c->DriveRootRect(screen.width, screen.height) || changed;

    for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
        if (layoutEpoch_ != Transform::Epoch()) {
            layoutEpoch_ = Transform::Epoch();
            for (GridLayoutGroup* g : layoutGroups_) g->CheckRect();
        }
        if (layoutQueue_.empty()) break;
        layoutWork_.swap(layoutQueue_);
        for (auto& ref : layoutWork_)
            if (GridLayoutGroup* g = ref.Get()) g->ApplyLayout();
        layoutWork_.clear();
        changed = true;
    }
    return changed;
}

void UISystem::RefreshOrder() {
    orderChanged_ = false;
    roots_.clear();
    for (Canvas* c : canvases_)
        if (c->IsAlive() && c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    items_.clear();
    groups_.clear();
    for (Canvas* c : roots_) {
        c->sortKey_ = c->sortingOrder;
        Collect(c->gameObject(), c, -1);
    }
    ResolveGroups();
    // Children may have come, gone or moved in any layout group.
    for (GridLayoutGroup* g : layoutGroups_) g->SetDirty();
    ++stateVersion_;
}

void UISystem::Collect(GameObject* go, Canvas* canvas, int group) {
    if (!go->IsAlive() || !go->activeInHierarchy()) return;
    const auto& components = go->Components();
    // Groups first: a group fades the graphics of its own object too.
    for (const auto& c : components)
        if (KindsOf(c.get()).group) {
            auto* g = static_cast<CanvasGroup*>(c.get());
            if (!g->IsAlive() || !g->enabled()) continue;
            groups_.push_back({g, group, 1, true});
            group = static_cast<int>(groups_.size()) - 1;
        }
    for (const auto& c : components)
        if (KindsOf(c.get()).graphic) {
            auto* g = static_cast<Graphic*>(c.get());
            if (g->IsAlive() && g->enabled() && g->rectTransform()) items_.push_back({g, canvas, group});
        }
    for (const auto& child : go->Children()) Collect(child.get(), canvas, group);
}

void UISystem::ResolveGroups() {
    groupsChanged_ = false;
    // Parents precede their children in the list, so one pass resolves every chain.
    for (GroupNode& n : groups_) {
        n.alpha = n.group->alpha();
        n.blocksRaycasts = n.group->blocksRaycasts();
        if (n.parent >= 0 && !n.group->ignoreParentGroups()) {
            const GroupNode& p = groups_[static_cast<size_t>(n.parent)];
            n.alpha *= p.alpha;
            n.blocksRaycasts = n.blocksRaycasts && p.blocksRaycasts;
        }
    }
    ++stateVersion_;
}

Graphic* UISystem::Raycast(Vector2 point) {
    if (orderChanged_ || groupsChanged_) UpdateLayout();
    if (point == rayPoint_ && rayEpoch_ == Transform::Epoch() && rayVersion_ == stateVersion_) return rayHit_;
    Graphic* hit = nullptr;
    for (size_t i = items_.size(); i-- > 0 && !hit;) {
        const DrawItem& item = items_[i];
        Graphic* g = item.graphic;
        if (!g->raycastTarget()) continue;
        if (item.group >= 0 && !groups_[static_cast<size_t>(item.group)].blocksRaycasts) continue;
        Camera* cam = item.canvas->renderCamera();
        Vector3 world = cam ? cam->ScreenToWorldPoint({point.x, point.y, 0}) : Vector3{point};
        RectTransform* rt = g->rectTransform();
        if (rt->rect().Contains(rt->InverseTransformPoint(world).xy())) hit = g;
    }
    rayPoint_ = point;
    rayEpoch_ = Transform::Epoch();
    rayVersion_ = stateVersion_;
    rayHit_ = hit;
    return hit;
}

void UISystem::BuildRenderList(RenderList& out) {
    if (orderChanged_ || groupsChanged_) UpdateLayout();
    // The list is kept from frame to frame: its batches are overwritten in place, so that their
    // vectors keep their memory and a steady frame allocates nothing.
    size_t used = 0;
    for (const DrawItem& item : items_) {
        const Graphic* g = item.graphic;
        float alpha = AlphaOf(item);
        const UIMesh& mesh = g->mesh();
        if (alpha <= 0 || mesh.indices.empty()) continue;
        const Matrix2D& toWorld = g->transform()->LocalToWorld();
        const Camera* cam = item.canvas->renderCamera();
        // Per-channel factors of tint and group alpha; vertex colours are scaled in 8 bits.
        Color k = g->tintColor();
        k.a *= alpha;
        k = {Mathf::Clamp01(k.r), Mathf::Clamp01(k.g), Mathf::Clamp01(k.b), Mathf::Clamp01(k.a)};
        bool plain = k == Color::white();
        auto scale = [](uint8_t v, float f) { return static_cast<uint8_t>(static_cast<float>(v) * f + 0.5f); };
        RenderBatch& batch = used < out.batches.size() ? out.batches[used] : out.batches.emplace_back();
        ++used;
        batch.glyphs.clear();
        batch.fontSize = 0;
        batch.vertices.resize(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const UIVertex& v = mesh.vertices[i];
            Vector3 world = toWorld.Apply(v.position);
            RenderVertex& r = batch.vertices[i];
            r.position = (cam ? cam->WorldToScreenPoint(world) : world).xy();
            r.color = plain ? v.color : Color32(scale(v.color.r, k.r), scale(v.color.g, k.g), scale(v.color.b, k.b), scale(v.color.a, k.a));
            r.uv = v.uv0;
        }
        batch.indices.assign(mesh.indices.begin(), mesh.indices.end());
        g->DecorateBatch(batch);
    }
    out.batches.resize(used);
}

}  // namespace engine
