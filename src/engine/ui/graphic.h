// The base of everything the UI draws. A graphic builds its mesh (OnPopulateMesh) in the local
// space of its layout rectangle, lets the mesh effects on its object edit it, and keeps the
// result until it is marked dirty again or its rectangle changes.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;
struct RenderBatch;

class Graphic : public Behaviour {
public:
    const Color& color() const { return color_; }
    void set_color(const Color& c);
    // Whether the graphic catches the pointer.
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool on);
    // A colour multiplied in when drawing, without a mesh rebuild (a button's tint).
    const Color& tintColor() const { return tint_; }
    void SetTintColor(const Color& c);

    RectTransform* rectTransform() const;
    // The outermost active canvas above this object (the one that draws it), or null.
    Canvas* canvas() const;

    // Marks the mesh for rebuilding at the next UI rebuild.
    void SetVerticesDirty();
    // Tells the layout group of the parent, if any, that this child changed.
    void SetLayoutDirty();
    void SetAllDirty();

    // The mesh as last built: what is drawn.
    const UIMesh& mesh() const { return mesh_; }
    // The image the mesh samples; null draws in vertex colours.
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

protected:
    virtual void OnPopulateMesh(VertexHelper& vh) = 0;
    // Adds what the backend needs beyond the triangles, on a batch already filled with this
    // graphic's vertices in screen space.
    virtual void DecorateBatch(RenderBatch& batch) const;
    void OnBecameActive() override;
    void OnBecameInactive() override;

private:
    friend class UISystem;
    void RebuildMesh(VertexHelper& vh);
    // Marks the mesh dirty when the rectangle is not the one it was built for.
    void CheckRect();

    Color color_;
    Color tint_;
    bool raycastTarget_ = true;
    bool queued_ = false;
    UIMesh mesh_;
    Rect builtRect_;
};

}  // namespace engine
