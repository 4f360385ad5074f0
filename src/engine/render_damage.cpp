/*
 * Compares the new draw list with the previous one and answers the pixel rectangles that differ.
 * Update() flattens the batches into self-contained triangles, skips the common start and end,
 * marks the bounds of what changed in between and merges those rectangles. The new list then
 * becomes the old one for the next call, so the tracker has to see the lists in the order they are
 * drawn.
 */
#include "engine/render_damage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool SameVertex(const RenderVertex& a, const RenderVertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

// The comparisons are inclusive, so rectangles that merely touch count as overlapping and are
// merged too.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool DamageTracker::Triangle::operator==(const Triangle& o) const {
    return texture == o.texture && fontSize == o.fontSize && glyph == o.glyph && SameVertex(v[0], o.v[0]) &&
           SameVertex(v[1], o.v[1]) && SameVertex(v[2], o.v[2]);
}

void DamageTracker::Flatten(const RenderList& list, std::vector<Triangle>& out) const {
    out.clear();
    for (const RenderBatch& b : list.batches) {
        const auto count = static_cast<int>(b.vertices.size());
        // One or two indices left over at the end form no triangle and are ignored.
        for (size_t i = 0; i + 3 <= b.indices.size(); i += 3) {
            Triangle t;
            t.texture = b.texture.get();
            t.fontSize = b.glyphs.empty() ? 0 : b.fontSize;
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                int at = b.indices[i + static_cast<size_t>(k)];
                if (at < 0 || at >= count) {
                    valid = false;
                    break;
                }
                t.v[k] = b.vertices[static_cast<size_t>(at)];
            }
            // A triangle with an index outside the batch's vertices is left out whole.
            if (!valid) continue;
            // A text quad samples the glyph of its character, whose cell is the backend's.
            size_t quad = static_cast<size_t>(b.indices[i]) / 4;
            // Each quad owns four vertices, so a first index of 9 belongs to quad 2. Storing the
            // character makes a changed letter count as damage even when its corners stay put.
            if (!b.glyphs.empty() && quad < b.glyphs.size()) t.glyph = b.glyphs[quad];
            out.push_back(t);
        }
    }
}

void DamageTracker::Mark(const Triangle& t) {
    float x0 = t.v[0].position.x, x1 = x0, y0 = t.v[0].position.y, y1 = y0;
    for (int k = 1; k < 3; ++k) {
        x0 = std::min(x0, t.v[k].position.x);
        x1 = std::max(x1, t.v[k].position.x);
        y0 = std::min(y0, t.v[k].position.y);
        y1 = std::max(y1, t.v[k].position.y);
    }
    // One pixel of margin: a rasteriser's rounding at an edge stays inside the rectangle.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1), iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    // Corners spanning x 10.2 to 20.5 give a left edge of 9 and a right edge of 22, thus 13
    // pixels, before clipping to the screen.
    int ix1 = std::min(width_, static_cast<int>(std::ceil(x1)) + 1), iy1 = std::min(height_, static_cast<int>(std::ceil(y1)) + 1);
    // Nothing remains after clipping when the triangle lies off the screen.
    if (ix1 <= ix0 || iy1 <= iy0) return;
    rects_.push_back({ix0, iy0, ix1 - ix0, iy1 - iy0});
}

void DamageTracker::Merge() {
    auto unionOfAll = [this] {
        PixelRect all = rects_.front();
        for (const PixelRect& r : rects_) all = Union(all, r);
        rects_.assign(1, all);
    };
    // The pairwise search restarts after every merge, so above 64 rectangles a single bounding one
    // is taken instead.
    if (rects_.size() > 8 * kMaxRects) return unionOfAll();  // many changes: not worth merging one by one
    bool merged = true;
    while (merged) {
        merged = false;
        // The scan begins afresh after a merge because the grown rectangle may now reach one
        // already passed over.
        for (size_t i = 0; i < rects_.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j)
                if (Overlap(rects_[i], rects_[j])) {
                    rects_[i] = Union(rects_[i], rects_[j]);
                    rects_.erase(rects_.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
    }
    if (rects_.size() > kMaxRects) unionOfAll();
}

const std::vector<PixelRect>& DamageTracker::Update(const RenderList& list, bool everything) {
    rects_.clear();
    // Needed even for a full repaint, since the next call compares against this list.
    Flatten(list, next_);
    // The initial clear colour of -1 matches no ordinary colour, so the first list repaints the
    // whole screen.
    if (list.width != width_ || list.height != height_ || !(list.clearColor == lastClear_)) everything = true;
    width_ = list.width;
    height_ = list.height;
    lastClear_ = list.clearColor;
    if (everything) {
        if (width_ > 0 && height_ > 0) rects_.push_back({0, 0, width_, height_});
    } else {
        // What the two lists share at their start and at their end is unchanged; between, a
        // stretch of equal length is compared triangle by triangle, one that grew or shrank
        // marks all its triangles, old and new.
        const size_t n = last_.size(), m = next_.size();
        size_t head = 0;
        while (head < n && head < m && last_[head] == next_[head]) ++head;
        // Bounded by what the head left over, so no triangle is counted in both. Going from A B C
        // to A C gives a head and a tail of 1, and only B is marked.
        size_t tail = 0;
        while (tail < n - head && tail < m - head && last_[n - 1 - tail] == next_[m - 1 - tail]) ++tail;
        if (n == m) {
            for (size_t i = head; i < n - tail; ++i)
                if (!(last_[i] == next_[i])) {
                    // Both places are marked: the old one must be repainted without the triangle,
                    // the new one with it.
                    Mark(last_[i]);
                    Mark(next_[i]);
                }
        } else {
            for (size_t i = head; i < n - tail; ++i) Mark(last_[i]);
            for (size_t i = head; i < m - tail; ++i) Mark(next_[i]);
        }
        Merge();
    }
    // Swapping keeps both buffers' capacity for the next frame.
    last_.swap(next_);
    // The previous textures are let go only after the comparison; until then a new texture could
    // not take an old one's address and pass for it.
    lastTextures_.clear();
    for (const RenderBatch& b : list.batches)
        if (b.texture) lastTextures_.push_back(b.texture);
    // The caller gets a reference to a member that the next Update() overwrites.
    return rects_;
}

}  // namespace engine
