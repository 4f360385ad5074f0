/*
 * Tracks when a graphic's mesh is out of date and rebuilds it on request. Changes that alter
 * vertices queue the graphic with the UI system once, while tint and raycast changes only notify
 * it. RebuildMesh clears the queued flag, which lets the next change queue the graphic again.
 */
#include "engine/ui/graphic.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render_list.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Graphic::set_color(const Color& c) {
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::set_raycastTarget(bool on) {
    if (raycastTarget_ == on) return;
    raycastTarget_ = on;
    if (Engine::HasCurrent()) Engine::Current().ui().MarkRaycastChanged();
}

void Graphic::SetTintColor(const Color& c) {
    if (tint_ == c) return;
    tint_ = c;
    if (Engine::HasCurrent()) Engine::Current().ui().MarkChanged();
}

RectTransform* Graphic::rectTransform() const { return gameObject()->rectTransform(); }

Canvas* Graphic::canvas() const { return Canvas::RootCanvasOf(gameObject()); }

void Graphic::SetVerticesDirty() {
    // With no current engine the flag stays clear, so a later call can still queue the graphic.
    if (queued_ || !Engine::HasCurrent()) return;
    queued_ = true;
    Engine::Current().ui().QueueGraphic(this);
}

void Graphic::SetLayoutDirty() {
    GameObject* parent = gameObject()->Parent();
    if (!parent) return;
    if (auto* grid = parent->GetComponent<GridLayoutGroup>()) grid->SetDirty();
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::DecorateBatch(RenderBatch& batch) const { batch.texture = mainTexture(); }

void Graphic::OnBecameActive() {
    if (!rectTransform())
        Debug::LogWarning("ui", "the graphic on \"" + name() + "\" is not drawn: its object has no layout rectangle");
    Engine::Current().ui().MarkOrderChanged();
    SetAllDirty();
}

void Graphic::OnBecameInactive() { Engine::Current().ui().MarkOrderChanged(); }

void Graphic::RebuildMesh(VertexHelper& vh) {
    // Cleared before building, so a change made while the mesh is being populated asks for another
    // rebuild.
    queued_ = false;
    vh.Clear();
    RectTransform* rt = rectTransform();
    if (rt) {
        // Stored before populating, because CheckRect compares against the rectangle this mesh was
        // built for.
        builtRect_ = rt->rect();
        try {
            OnPopulateMesh(vh);
        } catch (const std::exception& e) {
            Engine::Current().ReportCallbackError(this, "OnPopulateMesh", e);
            // Drops the half-built vertices; the effects below then start from an empty mesh.
            vh.Clear();
        }
        // Mesh effects in component order; each sees what the ones before it made.
        const auto& components = gameObject()->Components();
        for (size_t i = 0; i < components.size(); ++i) {
            auto* effect = dynamic_cast<BaseMeshEffect*>(components[i].get());
            if (!effect || !effect->IsAlive() || !effect->isActiveAndEnabled()) continue;
            try {
                effect->ModifyMesh(vh);
            } catch (const std::exception& e) {
                // A failing effect does not stop the later ones, which go on with whatever it left
                // in the helper.
                Engine::Current().ReportCallbackError(effect, "ModifyMesh", e);
            }
        }
    }
    // Without a layout rectangle the helper is still empty here, so the old mesh does not linger.
    vh.FillMesh(mesh_);
}

void Graphic::CheckRect() {
    // The whole rectangle is compared, so a moved origin triggers a rebuild as well as a new size.
    if (RectTransform* rt = rectTransform(); rt && !(rt->rect() == builtRect_)) SetVerticesDirty();
}

}  // namespace engine
