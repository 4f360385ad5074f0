/*
 * Prepares render batches for SDL's triangle drawing. ToSdlVertices makes the vertex array that
 * the other functions read by position, texture coordinate and colour. SdlIndices writes a new
 * index list, while SplitLargeTriangles changes both arrays in place. AsPlainCopy changes nothing:
 * it tests whether six vertices amount to an upright image copy. No state is kept between calls.
 */
#include "engine/sdl/geometry.h"

#include <cmath>
#include <cstring>

namespace engine::sdl {

void ToSdlVertices(const RenderBatch& batch, float screenHeight, const std::vector<UvBox>& glyphCells,
                   std::vector<SDL_Vertex>& out) {
    out.resize(batch.vertices.size());
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
        const RenderVertex& v = batch.vertices[i];
        // With a screen height of 1080, y 100 from the bottom becomes 980 from the top.
        out[i].position = SDL_FPoint{v.position.x, screenHeight - v.position.y};
        out[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    }
    // Surplus cells are ignored, and vertices past the last cell keep the batch's own coordinates.
    // The lower corners take v1 because v grows downwards in the atlas.
    for (size_t q = 0; q < glyphCells.size() && 4 * q + 3 < out.size(); ++q) {
        const UvBox& c = glyphCells[q];
        out[4 * q + 0].tex_coord = SDL_FPoint{c.u0, c.v1};
        out[4 * q + 1].tex_coord = SDL_FPoint{c.u0, c.v0};
        out[4 * q + 2].tex_coord = SDL_FPoint{c.u1, c.v0};
        out[4 * q + 3].tex_coord = SDL_FPoint{c.u1, c.v1};
    }
}

namespace {

// The same tolerance serves two units: a hundredth of a pixel for positions, a hundredth of the
// whole texture for texture coordinates.
bool Close(float a, float b) { return std::fabs(a - b) < 0.01f; }

// Whether six vertices lie on an axis-aligned rectangle (two distinct x and two distinct y)
// whose texture runs across it turned: two corners on one vertical edge with different u, or on
// one horizontal edge with different v.
bool TurnedRectangle(const SDL_Vertex* v[6]) {
    // x1 equal to x0 means that no second x has been met yet; the first differing x fills it, and
    // a third one rules the rectangle out. y works the same way.
    float x0 = v[0]->position.x, y0 = v[0]->position.y;
    float x1 = x0, y1 = y0;
    for (int i = 1; i < 6; ++i) {
        float x = v[i]->position.x, y = v[i]->position.y;
        if (!Close(x, x0)) {
            if (Close(x1, x0)) x1 = x;
            else if (!Close(x, x1)) return false;
        }
        if (!Close(y, y0)) {
            if (Close(y1, y0)) y1 = y;
            else if (!Close(y, y1)) return false;
        }
    }
    // In an upright picture, corners sharing an x also share their u. After a quarter turn the two
    // left corners have, say, u 0 and 1, and that pair answers true.
    for (int i = 1; i < 6; ++i)
        for (int j = 0; j < i; ++j) {
            if (Close(v[i]->position.x, v[j]->position.x) && !Close(v[i]->tex_coord.x, v[j]->tex_coord.x)) return true;
            if (Close(v[i]->position.y, v[j]->position.y) && !Close(v[i]->tex_coord.y, v[j]->tex_coord.y)) return true;
        }
    return false;
}

}  // namespace

void SdlIndices(const std::vector<int>& indices, const std::vector<SDL_Vertex>& vertices, std::vector<int>& out) {
    out.clear();
    out.reserve(indices.size());
    const auto count = static_cast<int>(vertices.size());
    // Checked before any vertex address is taken; a pair with an index out of range is copied
    // through as it is.
    auto valid = [&](size_t at) {
        for (size_t k = at; k < at + 6; ++k)
            if (indices[k] < 0 || indices[k] >= count) return false;
        return true;
    };
    size_t t = 0;
    // Pairs are taken at fixed steps of six indices, so the second triangle of one pair is not
    // compared with the first of the next.
    for (; t + 6 <= indices.size(); t += 6) {
        out.insert(out.end(), indices.begin() + static_cast<long>(t), indices.begin() + static_cast<long>(t + 3));
        if (valid(t)) {
            const SDL_Vertex* v[6];
            for (int k = 0; k < 6; ++k) v[k] = &vertices[static_cast<size_t>(indices[t + static_cast<size_t>(k)])];
            // Indices 0 1 2, 2 3 0 become 0 1 2, 0 0 0, 2 3 0.
            if (TurnedRectangle(v)) out.insert(out.end(), {indices[t], indices[t], indices[t]});
        }
        out.insert(out.end(), indices.begin() + static_cast<long>(t + 3), indices.begin() + static_cast<long>(t + 6));
    }
    // Whatever does not fill a pair is kept: of nine indices, the last three arrive here.
    out.insert(out.end(), indices.begin() + static_cast<long>(t), indices.end());
}

std::optional<PlainCopy> AsPlainCopy(const SDL_Vertex* const tri[6]) {
    float x0 = tri[0]->position.x, x1 = x0, y0 = tri[0]->position.y, y1 = y0;
    for (int i = 1; i < 6; ++i) {
        x0 = std::fmin(x0, tri[i]->position.x);
        x1 = std::fmax(x1, tri[i]->position.x);
        y0 = std::fmin(y0, tri[i]->position.y);
        y1 = std::fmax(y1, tri[i]->position.y);
    }
    // Besides refusing slivers, this keeps the two edges further apart than Close's tolerance, so
    // a vertex cannot match both.
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return std::nullopt;
    PlainCopy c{{x0, y0, x1 - x0, y1 - y0}, 0, 0, 0, 0, tri[0]->color};
    // set[0] tells which columns already have a u, set[1] which rows have a v.
    bool set[2][2] = {};
    float u[2] = {}, v[2] = {};
    int corners[2] = {0, 0};  // per triangle, a bit for each corner it uses
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& p = *tri[i];
        // 0 is the left or top edge, 1 the right or bottom one; a vertex on neither means the
        // shape is not this rectangle.
        const int cx = Close(p.position.x, x0) ? 0 : Close(p.position.x, x1) ? 1 : -1;
        const int cy = Close(p.position.y, y0) ? 0 : Close(p.position.y, y1) ? 1 : -1;
        if (cx < 0 || cy < 0) return std::nullopt;
        if (std::memcmp(&p.color, &c.color, sizeof c.color) != 0) return std::nullopt;
        // Each corner's u belongs to its column and v to its row: no turn, no shear.
        if (set[0][cx] && !Close(u[cx], p.tex_coord.x)) return std::nullopt;
        if (set[1][cy] && !Close(v[cy], p.tex_coord.y)) return std::nullopt;
        u[cx] = p.tex_coord.x;
        v[cy] = p.tex_coord.y;
        set[0][cx] = set[1][cy] = true;
        // Corner numbers are 0 upper left, 1 upper right, 2 lower left, 3 lower right.
        corners[i / 3] |= 1 << (cy * 2 + cx);
    }
    // Refuses mirrored pictures, and those whose texture rectangle has no width or height.
    if (u[1] <= u[0] || v[1] <= v[0]) return std::nullopt;
    // Each triangle uses three corners, and the ones they leave out are opposite (0 and 3, or
    // 1 and 2): then they are the two halves of the rectangle.
    auto leftOut = [](int used) { return used == 0b1110 ? 0 : used == 0b1101 ? 1 : used == 0b1011 ? 2 : used == 0b0111 ? 3 : -1; };
    // Corners 0, 1, 3 set 0b1011 and leave out 2; corners 0, 3, 2 set 0b1101 and leave out 1; 2 +
    // 1 = 3, so the pair is accepted. A triangle that repeats a corner gives -1.
    const int a = leftOut(corners[0]), b = leftOut(corners[1]);
    if (a < 0 || b < 0 || a + b != 3) return std::nullopt;
    c.u0 = u[0];
    c.u1 = u[1];
    c.v0 = v[0];
    c.v1 = v[1];
    return c;
}

namespace {

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    // The sum is computed as int, so it cannot wrap, and halves round up: 0 and 255 give 128.
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// The area of the bounding box, which for a right triangle with upright legs is twice its own
// area.
float BoxArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    float w = std::fmax(a.position.x, std::fmax(b.position.x, c.position.x)) -
              std::fmin(a.position.x, std::fmin(b.position.x, c.position.x));
    float h = std::fmax(a.position.y, std::fmax(b.position.y, c.position.y)) -
              std::fmin(a.position.y, std::fmin(b.position.y, c.position.y));
    return w * h;
}

// Each level halves the box's width and height, so its area falls to a quarter: 1000 x 800 with a
// maxArea of 200000 splits once into four pieces of 500 x 400. Corners travel as indices because
// the array may move when it grows.
void Split(std::vector<SDL_Vertex>& vertices, int a, int b, int c, float maxArea, std::vector<int>& out) {
    if (BoxArea(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)], vertices[static_cast<size_t>(c)]) <=
        maxArea) {
        out.insert(out.end(), {a, b, c, a, a, a});
        return;
    }
    auto add = [&](int i, int j) {
        SDL_Vertex m = Midpoint(vertices[static_cast<size_t>(i)], vertices[static_cast<size_t>(j)]);
        vertices.push_back(m);
        return static_cast<int>(vertices.size()) - 1;
    };
    int ab = add(a, b), bc = add(b, c), ca = add(c, a);
    // Three corner pieces and the middle one, each listed in the parent's winding order.
    Split(vertices, a, ab, ca, maxArea, out);
    Split(vertices, ab, b, bc, maxArea, out);
    Split(vertices, ca, bc, c, maxArea, out);
    Split(vertices, ab, bc, ca, maxArea, out);
}

}  // namespace

void SplitLargeTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, float maxArea) {
    // Taken before any split, so incoming indices are checked against the original vertices only.
    const auto count = static_cast<int>(vertices.size());
    bool any = false;
    for (size_t t = 0; t + 3 <= indices.size() && !any; t += 3) {
        int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        any = BoxArea(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)], vertices[static_cast<size_t>(c)]) >
              maxArea;
    }
    if (!any) return;  // the usual case: nothing to do, nothing copied
    std::vector<int> out;
    out.reserve(indices.size() * 2);
    // Once one triangle is too large the whole list is rebuilt: fitting triangles also gain their
    // zero-area companion, and triangles with an index out of range are left out.
    for (size_t t = 0; t + 3 <= indices.size(); t += 3) {
        int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        Split(vertices, a, b, c, maxArea, out);
    }
    indices.swap(out);
}

}  // namespace engine::sdl
