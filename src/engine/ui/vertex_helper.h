// The mesh a UI graphic builds: vertices in the local space of its layout rectangle (relative to
// the pivot) and triangle indices. Graphics fill a VertexHelper; mesh effects then edit it.
#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;  // 0..1, v downwards from the image's top edge
};

// A graphic's finished mesh.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;  // triangles
};

class VertexHelper {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddTriangle(int i0, int i1, int i2);
    // Four vertices (lower-left, upper-left, upper-right, lower-right) and two triangles
    // 0,1,2 and 2,3,0 over them.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);

    // Read and write vertex i; an index outside the mesh throws std::out_of_range.
    void PopulateUIVertex(UIVertex& v, int i) const;
    void SetUIVertex(const UIVertex& v, int i);

    // The triangles as a list: one stream vertex per index, in index order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Replaces the mesh with the triangles of a stream (three vertices per triangle).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    void FillMesh(UIMesh& mesh) const;

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
