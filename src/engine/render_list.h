// What the UI hands the backend each frame: triangles in drawing order, in screen pixels with the
// origin at the lower left, with vertex colours and texture coordinates.
#pragma once

#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

class Texture;

struct RenderVertex {
    Vector2 position;  // screen pixels, y upwards
    Color32 color;
    Vector2 uv;  // 0..1, v downwards from the image's top edge
};

struct RenderBatch {
    // The image the triangles sample; null draws them in their vertex colours.
    std::shared_ptr<Texture> texture;
    // For text: the character of each quad (vertices 4q .. 4q+3: lower-left, upper-left,
    // upper-right, lower-right), at `fontSize`; the backend takes the texture coordinates from
    // its glyph atlas instead of `uv`.
    std::vector<char32_t> glyphs;
    int fontSize = 0;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;  // triangles
};

struct RenderList {
    int width = 0, height = 0;  // the screen in pixels
    Color clearColor{0, 0, 0, 1};
    std::vector<RenderBatch> batches;
    void Clear() { batches.clear(); }
};

}  // namespace engine
