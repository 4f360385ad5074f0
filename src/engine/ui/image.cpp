/*
 * Draws a sprite, or a plain coloured rectangle without one, as a single quad. Setters mark the
 * graphic dirty only on a real change, and the base class calls OnPopulateMesh at the rebuild.
 */
#include "engine/ui/image.h"

#include "engine/resources.h"
#include "engine/transform.h"

namespace engine {

void Image::set_sprite(const std::shared_ptr<Sprite>& s) {
    if (sprite_ == s) return;
    sprite_ = s;
    SetAllDirty();
}

void Image::set_preserveAspect(bool on) {
    if (preserveAspect_ == on) return;
    preserveAspect_ = on;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    // The anchors are brought together first, so that sizeDelta alone determines the size.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta({sprite_->rect.width, sprite_->rect.height});
    SetAllDirty();
}

std::shared_ptr<Texture> Image::mainTexture() const { return sprite_ ? sprite_->texture : nullptr; }

void Image::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform()->rect();
    // Both ratios divide by a height, so an empty sprite or rectangle skips the fitting.
    if (preserveAspect_ && sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0 && r.width > 0 && r.height > 0) {
        // Shrink one side, keeping the pivot where it was.
        Vector2 pivot = rectTransform()->pivot();
        float spriteRatio = sprite_->rect.width / sprite_->rect.height;
        float rectRatio = r.width / r.height;
        // A 200 by 100 sprite in a 100 by 100 rectangle has ratio 2 against 1, so the height
        // becomes 50; with a pivot of 0.5 the lower edge rises by 25.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    // Without a sprite the full 0 to 1 range is kept.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite_) {
        u0 = sprite_->u0();
        v0 = sprite_->v0();
        u1 = sprite_->u1();
        v1 = sprite_->v1();
    }
    Color32 c = Color32::From(color());
    // v runs downwards: the lower edge takes v1.
    const UIVertex quad[4] = {
        {{r.x, r.y, 0}, c, {u0, v1}},
        {{r.x, r.y + r.height, 0}, c, {u0, v0}},
        {{r.x + r.width, r.y + r.height, 0}, c, {u1, v0}},
        {{r.x + r.width, r.y, 0}, c, {u1, v1}},
    };
    vh.AddUIVertexQuad(quad);
}

}  // namespace engine
