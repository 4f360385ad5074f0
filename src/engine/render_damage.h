// Which parts of the screen a new draw list changes, for a backend that keeps last frame's
// pixels and redraws only those parts. The lists are compared triangle by triangle (what each
// samples and where its corners lie), so anything that moves, shows, hides or changes marks both
// the rectangle it covered and the one it covers now, whatever kind of graphic drew it.
#pragma once

#include <memory>
#include <vector>

#include "engine/render_list.h"

namespace engine {

// Whole pixels, origin at the lower left as in the draw list.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

class DamageTracker {
public:
    // The rectangles of the screen whose pixels may differ from the last list given, clipped to
    // the list's screen and merged where they overlap; empty when nothing changed. `everything`
    // (a first frame, a lost picture) answers the whole screen.
    const std::vector<PixelRect>& Update(const RenderList& list, bool everything);

    // More rectangles than this are drawn as one.
    static constexpr size_t kMaxRects = 8;

private:
    struct Triangle {
        const Texture* texture = nullptr;
        int fontSize = 0;
        char32_t glyph = 0;
        RenderVertex v[3];
        bool operator==(const Triangle& o) const;
    };
    void Flatten(const RenderList& list, std::vector<Triangle>& out) const;
    void Mark(const Triangle& t);
    void Merge();

    std::vector<Triangle> last_, next_;
    std::vector<std::shared_ptr<Texture>> lastTextures_;  // keeps compared texture addresses unique
    Color lastClear_{-1, -1, -1, -1};
    int width_ = 0, height_ = 0;
    std::vector<PixelRect> rects_;
};

}  // namespace engine
