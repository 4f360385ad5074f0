/*
 * Holds a mesh as a vertex list and an index list, where three indices make a triangle. Graphics
 * append vertices and quads, effects can read the mesh as a flat triangle stream and put an edited
 * stream back, and FillMesh copies the result out.
 */
#include "engine/ui/vertex_helper.h"

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0) {
    vertices_.push_back(UIVertex{position, color, uv0});
}

void VertexHelper::AddTriangle(int i0, int i1, int i2) {
    indices_.push_back(i0);
    indices_.push_back(i1);
    indices_.push_back(i2);
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    int start = currentVertCount();
    for (const UIVertex& v : quad) vertices_.push_back(v);
    // The count is taken before the vertices go in: on a mesh of 4, the triangles are 4,5,6 and
    // 6,7,4.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

// A negative i becomes a huge size_t, so at() throws for it too.
void VertexHelper::PopulateUIVertex(UIVertex& v, int i) const { v = vertices_.at(static_cast<size_t>(i)); }

void VertexHelper::SetUIVertex(const UIVertex& v, int i) { vertices_.at(static_cast<size_t>(i)) = v; }

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (int i : indices_) stream.push_back(vertices_.at(static_cast<size_t>(i)));
}

// Vertices that make no full triangle are dropped: 8 keep 6. Indices become 0,1,2 and on, so
// vertices that triangles once shared stay separate.
void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // The stream may be our own vertex list's copy; build into fresh storage first.
    std::vector<UIVertex> vertices(stream.begin(), stream.end() - static_cast<long>(stream.size() % 3));
    vertices_.swap(vertices);
    indices_.resize(vertices_.size());
    for (size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<int>(i);
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
    mesh.vertices.assign(vertices_.begin(), vertices_.end());
    mesh.indices.assign(indices_.begin(), indices_.end());
}

}  // namespace engine
