#include "game/screen/room_fit.h"

#include <algorithm>
#include <limits>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

using namespace engine;

namespace {

bool FillsParent(const RectTransform& rect) {
    return rect.anchorMin() == Vector2{0, 0} && rect.anchorMax() == Vector2{1, 1} && rect.offsetMin() == Vector2{0, 0} &&
           rect.offsetMax() == Vector2{0, 0};
}

}  // namespace

RoomFit::Placement RoomFit::Between(float bottom, float top, float bandBottom, float bandTop) {
    Placement p;
    const float height = top - bottom, band = bandTop - bandBottom;
    if (height > band && height > 0) p.scale = std::max(band, 0.0f) / height;
    // The smallest move that puts both edges inside the band; once shrunk to the band the two
    // limits meet.
    const float up = bandBottom - bottom * p.scale, down = bandTop - top * p.scale;
    p.shift = std::min(std::max(0.0f, up), down);
    return p;
}

void RoomFit::Measure(RectTransform& root, CanvasScaler& scaler) {
    scaler_ = &scaler;
    reference_ = scaler.referenceResolution;
    moved_.clear();
    bottom_ = std::numeric_limits<float>::max();
    top_ = std::numeric_limits<float>::lowest();
    const auto measure = [&](GameObject* o) {
        if (!o->GetComponent<Graphic>()) return;
        Vector3 corners[4];
        o->rectTransform()->GetWorldCorners(corners);
        for (const Vector3& c : corners) {
            const float y = root.InverseTransformPoint(c).y;
            bottom_ = std::min(bottom_, y);
            top_ = std::max(top_, y);
        }
    };
    std::vector<RectTransform*> fills{&root};
    while (!fills.empty()) {
        RectTransform* parent = fills.back();
        fills.pop_back();
        for (int i = 0; i < parent->childCount(); ++i) {
            auto* rect = dynamic_cast<RectTransform*>(parent->GetChild(i));
            if (!rect) continue;
            if (FillsParent(*rect)) {
                fills.push_back(rect);
                continue;
            }
            moved_.push_back({rect, rect->anchorMin().y, rect->anchorMax().y});
            rect->gameObject()->Walk(measure, true);
        }
    }
    if (bottom_ > top_) bottom_ = top_ = 0;
}

void RoomFit::Place(Vector2 screen, float bandBottom, float bandTop) {
    CanvasScaler* scaler = scaler_.Get();
    if (!scaler || screen.y <= 0) return;
    scaler->referenceResolution = reference_;
    const float pixels = scaler->ScaleFor(screen);  // screen pixels per canvas unit, as laid out
    const float centre = screen.y / 2;
    const Placement p = Between(bottom_ * pixels, top_ * pixels, bandBottom - centre, bandTop - centre);
    // A larger reference resolution shrinks the canvas's scale, whatever its match.
    if (p.scale < 1 && p.scale > 0) scaler->referenceResolution = reference_ / p.scale;
    // The moved rectangles hang from rectangles as tall as the screen: a move of the anchors by a
    // fraction of the screen's height moves them by that part of it.
    const float anchorShift = p.shift / screen.y;
    for (const Moved& m : moved_) {
        RectTransform* rect = m.rect.Get();
        if (!rect) continue;
        rect->set_anchorMin({rect->anchorMin().x, m.anchorMinY + anchorShift});
        rect->set_anchorMax({rect->anchorMax().x, m.anchorMaxY + anchorShift});
    }
}
