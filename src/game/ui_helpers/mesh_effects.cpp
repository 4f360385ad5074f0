/*
 * Two effects that rewrite the vertices of a UI graphic when its mesh is built. The mirror's
 * setters only store the flag and mark the graphic dirty; the change shows when ModifyMesh next
 * runs.
 */
#include "game/ui_helpers/mesh_effects.h"

#include <vector>

#include "engine/transform.h"
#include "engine/ui/graphic.h"

namespace {
void MarkDirty(const engine::BaseMeshEffect& effect) {
    if (engine::Graphic* g = effect.graphic()) g->SetVerticesDirty();
}
}  // namespace

void ZLUIFlippable::set_horizontal(bool on) {
    m_Horizontal = on;
    MarkDirty(*this);
}

void ZLUIFlippable::set_vertical(bool on) {
    m_Veritical = on;
    MarkDirty(*this);
}

void ZLUIFlippable::ModifyMesh(engine::VertexHelper& vh) {
    engine::Graphic* g = graphic();
    if (!g || !g->rectTransform() || (!m_Horizontal && !m_Veritical)) return;
    engine::Rect r = g->rectTransform()->rect();
    float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    for (engine::UIVertex& v : stream) {
        // Reflects about the centre line: with cx 50, a vertex at x 20 moves to 20 + 30 × 2 = 80.
        if (m_Horizontal) v.position.x = v.position.x + (cx - v.position.x) * 2;
        if (m_Veritical) v.position.y = v.position.y + (cy - v.position.y) * 2;
    }
    vh.AddUIVertexTriangleStream(stream);
}

// Character c owns stream entries 6c .. 6c + 5 (triangles 0 1 2 and 2 3 0 of its quad) and mesh
// vertices 4c .. 4c + 3; entries 3 and 5 repeat vertices already written.
void TextSpacing::ModifyMesh(engine::VertexHelper& vh) {
    // Six indices or fewer are a single character, and the first character never moves.
    if (vh.currentVertCount() == 0 || vh.currentIndexCount() < 7) return;
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    for (int i = 6; i < vh.currentIndexCount(); ++i) {
        int c = i / 6, corner = i % 6;
        engine::UIVertex v = stream[static_cast<size_t>(i)];
        // With a spacing of 5, entry 10 is corner 4 of character 1, so mesh vertex 7 moves 5 to
        // the right.
        v.position.x += _textSpacing * static_cast<float>(c);
        if (corner <= 2)
            vh.SetUIVertex(v, 4 * c + corner);
        else if (corner == 4)
            vh.SetUIVertex(v, 4 * c + 3);
    }
}
